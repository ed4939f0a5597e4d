#pragma once

#include <optional>
#include <string_view>

namespace answerbook::records {

// The record files' time stamps are the student's local wall-clock time as
// text: hh:mm:ss on a 24-hour clock and the date as mm-dd-yyyy.

// Seconds since midnight of hh:mm:ss, when the text is of that form exactly.
std::optional<int> secondsOfTime(std::string_view text);

struct Date {
  int year, month, day;
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// The date of mm-dd-yyyy, when the text is of that form exactly.
std::optional<Date> dateOf(std::string_view text);

// Whether `text` is shorter than `form` and could still become a stamp of
// that form: what a write cut short leaves of it. In `form`, '9' stands for
// a digit and ' ' for a blank; any other character for itself.
bool cutShortOf(std::string_view text, std::string_view form);

// Whether `text` has the shape of `form` (the same notation), its numbers
// not looked at.
bool shapedAs(std::string_view text, std::string_view form);

}  // namespace answerbook::records
