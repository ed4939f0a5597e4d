/*
 * Checks time stamps and dates against fixed shapes, where '9' in a shape stands for a digit, and
 * turns those that fit into numbers; cutShortOf also accepts a prefix such as "12:3" of
 * "99:99:99".
 */
#include "records/time_stamps.h"

namespace answerbook::records {
namespace {

bool fits(char c, char form) { return form == '9' ? c >= '0' && c <= '9' : c == form; }

int number(std::string_view text, std::size_t at, std::size_t count) {
  int n = 0;
  // Callers check the shape first, so every character summed here is a digit.
  for (std::size_t i = at; i < at + count; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

}  // namespace

bool shapedAs(std::string_view text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!fits(text[i], form[i])) return false;
  }
  return true;
}

bool cutShortOf(std::string_view text, std::string_view form) {
  // A text as long as the form is never cut short, even when it fits it.
  if (text.size() >= form.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!fits(text[i], form[i])) return false;
  }
  return true;
}

std::optional<int> secondsOfTime(std::string_view text) {
  if (!shapedAs(text, "99:99:99")) return std::nullopt;
  const int h = number(text, 0, 2), m = number(text, 3, 2), s = number(text, 6, 2);
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return h * 3600 + m * 60 + s;
}

std::optional<Date> dateOf(std::string_view text) {
  if (!shapedAs(text, "99-99-9999")) return std::nullopt;
  const Date d{number(text, 6, 4), number(text, 0, 2), number(text, 3, 2)};
  // Only ranges are checked, so "02-31-2024" is still taken as a date.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
  return d;
}

}  // namespace answerbook::records
