/*
 * Writes a Draft as bytes and reads it back. The layout is two fixed opening lines, then the parts
 * date, time, line and text, each as its name, a blank, its byte length and CR LF, then the value
 * and CR LF. Last comes a check line holding the CRC-32 of all bytes before it as eight lowercase
 * hex digits. draftOf walks the bytes with Reader and returns nullopt on a torn end, a bad length,
 * a repeated or missing part, a wrong check or bytes after it.
 */
#include "drafts/draft_file.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace answerbook {
namespace {

constexpr std::string_view kFirstLine = "answerbook draft\r\n";
constexpr std::string_view kVersionLine = "version 1\r\n";
constexpr std::string_view kCheck = "check ";
constexpr std::string_view kLineEnd = "\r\n";

// CRC-32 as zip and PNG compute it: any torn end or changed byte shows.
std::uint32_t crc32(std::string_view bytes) {
  // Built once, on the first call, by the usual bitwise loop over each byte value.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string hex8(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Filled from the right, four bits per digit, so 0x1f gives "0000001f".
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
  return text;
}

void addPart(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ' ';
  // The length counts bytes, so a value may hold CR LF without ending its part.
  out += std::to_string(value.size());
  out += kLineEnd;
  out += value;
  out += kLineEnd;
}

// Reads the file from the front, each step refusing what is not there.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool take(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  // The text up to the next CR LF, which is passed over.
  std::optional<std::string_view> line() {
    const std::size_t end = rest_.find(kLineEnd);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view text = rest_.substr(0, end);
    rest_.remove_prefix(end + kLineEnd.size());
    return text;
  }
  std::optional<std::string_view> bytes(std::size_t count) {
    if (rest_.size() < count) return std::nullopt;
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }
  bool atCheck() const { return rest_.starts_with(kCheck); }
  bool atEnd() const { return rest_.empty(); }
  std::size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// A length as the writer writes it: decimal digits, no sign, no blank.
std::optional<std::size_t> lengthOf(std::string_view digits) {
  std::size_t value = 0;
  // Leading zeros are refused, so each length has one spelling; "0" itself is allowed.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Overflow, or a character after the digits, also refuses the length.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string draftBytes(const Draft& draft) {
  std::string out;
  out.reserve(draft.text.size() + draft.line.size() + 128);
  out += kFirstLine;
  out += kVersionLine;
  addPart(out, "date", draft.date);
  addPart(out, "time", draft.time);
  addPart(out, "line", draft.line);
  addPart(out, "text", draft.text);
  const std::uint32_t check = crc32(out);
  out += kCheck;
  out += hex8(check);
  out += kLineEnd;
  return out;
}

std::optional<Draft> draftOf(std::string_view bytes) {
  Reader in(bytes);
  if (!in.take(kFirstLine) || !in.take(kVersionLine)) return std::nullopt;
  Draft draft;
  std::array<bool, 4> found{};
  while (!in.atCheck()) {
    const std::optional<std::string_view> head = in.line();
    if (!head) return std::nullopt;
    const std::size_t blank = head->find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view name = head->substr(0, blank);
    const std::optional<std::size_t> length = lengthOf(head->substr(blank + 1));
    // A length beyond the bytes left is refused before any are taken.
    if (!length || *length > in.left()) return std::nullopt;
    const std::optional<std::string_view> value = in.bytes(*length);
    if (!value || !in.take(kLineEnd)) return std::nullopt;

    const struct {
      std::string_view name;
      std::string* into;
    } parts[] = {{"date", &draft.date}, {"time", &draft.time}, {"line", &draft.line}, {"text", &draft.text}};
    // A part with another name matches none and is passed over; a known name seen twice refuses
    // the file.
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      if (parts[i].name != name) continue;
      if (found[i]) return std::nullopt;
      found[i] = true;
      parts[i].into->assign(*value);
    }
  }
  // Everything read so far, up to the check line, is what the check covers.
  const std::size_t checked = bytes.size() - in.left();
  if (!in.take(kCheck)) return std::nullopt;
  const std::optional<std::string_view> check = in.line();
  // The check must match hex8's lowercase form exactly, and nothing may follow its line.
  if (!check || *check != hex8(crc32(bytes.substr(0, checked))) || !in.atEnd()) return std::nullopt;
  for (const bool part : found) {
    if (!part) return std::nullopt;
  }
  return draft;
}

}  // namespace answerbook
