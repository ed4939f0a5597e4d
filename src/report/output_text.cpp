#include "report/output_text.h"

#include <array>
#include <cmath>

#include "platform/codepage.h"
#include "records/byte_scan.h"

namespace answerbook::report {
namespace {

// The UTF-8 of each byte of the code page, made once.
struct Utf8Table {
  std::array<std::string, 256> of;
  Utf8Table() {
    for (int b = 0; b < 256; ++b) of[static_cast<std::size_t>(b)] = cp1252ToUtf8(std::string(1, static_cast<char>(b)));
  }
};
const Utf8Table& utf8Table() {
  static const Utf8Table table;
  return table;
}

// C0 controls, DEL, and the bytes the code page leaves to C1 controls.
bool isControl(unsigned char b) {
  return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

void appendEscape(std::string& out, unsigned char b) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Calls `each` for every line break (CR LF, CR or LF) and every other byte
// that is not plain printable ASCII or is one of `marked`; copies the plain
// runs between them as they are.
template <class Each>
void convert(std::string& out, std::string_view s, const records::SpecialBytes& bytes, Each each) {
  out.reserve(out.size() + s.size() + s.size() / 8);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t special = bytes.find(s, i);
    out.append(s.data() + i, special - i);
    i = special;
    if (i >= s.size()) break;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    each(b == '\r' ? static_cast<unsigned char>('\n') : b);
    ++i;
  }
}

// A valid UTF-8 sequence of more than one byte at `at`: its length, or 0.
std::size_t utf8Sequence(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 0;
  }
  // The C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
  if (lead == 0xC2 && static_cast<unsigned char>(s[at + 1]) < 0xA0) return 0;
  return length;
}

// A UTF-8 text with its controls and stray bytes escaped, and `markup`
// applied to the ASCII characters it names.
template <class Markup>
void convertUtf8(std::string& out, std::string_view s, Markup markup) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F)
        appendEscape(out, b);
      else if (!markup(out, b))
        out += static_cast<char>(b);
      ++i;
      continue;
    }
    const std::size_t length = utf8Sequence(s, i);
    if (length == 0) {
      appendEscape(out, b);
      ++i;
    } else {
      out.append(s.data() + i, length);
      i += length;
    }
  }
}

bool htmlMarkup(std::string& out, unsigned char b) {
  switch (b) {
    case '&':
      out += "&amp;";
      return true;
    case '<':
      out += "&lt;";
      return true;
    case '>':
      out += "&gt;";
      return true;
    case '"':
      out += "&quot;";
      return true;
    default:
      return false;
  }
}

}  // namespace

void appendTerminalText(std::string& out, std::string_view cp1252, bool oneLine) {
  const auto& utf8 = utf8Table();
  static const records::SpecialBytes special("", false);
  convert(out, cp1252, special, [&](unsigned char b) {
    if (b == '\n') {
      out += oneLine ? " | " : "\n";
    } else if (isControl(b)) {
      appendEscape(out, b);
    } else {
      out += utf8.of[b];
    }
  });
}

void appendTerminalUtf8(std::string& out, std::string_view utf8) {
  convertUtf8(out, utf8, [](std::string&, unsigned char) { return false; });
}

void appendHtmlText(std::string& out, std::string_view cp1252) {
  const auto& utf8 = utf8Table();
  // Line breaks and tabs go as they are: HTML reads CR LF and a lone CR as
  // one line break. The page puts no text in an attribute in single quotes,
  // so that an apostrophe stays one.
  static const records::SpecialBytes special("&<>\"", true);
  convert(out, cp1252, special, [&](unsigned char b) {
    if (isControl(b)) {
      appendEscape(out, b);
    } else if (!htmlMarkup(out, b)) {
      out += utf8.of[b];
    }
  });
}

void appendHtmlUtf8(std::string& out, std::string_view utf8) { convertUtf8(out, utf8, htmlMarkup); }

void appendCsvField(std::string& out, std::string_view cp1252) {
  const auto& utf8 = utf8Table();
  out += '"';
  if (!cp1252.empty() && std::string_view("=+-@\t\r").find(cp1252.front()) != std::string_view::npos) out += '\'';
  static const records::SpecialBytes special("\"", false);
  convert(out, cp1252, special, [&](unsigned char b) {
    if (b == '\n') {
      out += "\r\n";
    } else if (b == '"') {
      out += "\"\"";
    } else if (b == '\t') {
      out += '\t';
    } else if (isControl(b)) {
      appendEscape(out, b);
    } else {
      out += utf8.of[b];
    }
  });
  out += '"';
}

void appendCsvUtf8(std::string& out, std::string_view utf8) {
  out += '"';
  convertUtf8(out, utf8, [](std::string& o, unsigned char b) {
    if (b != '"') return false;
    o += "\"\"";
    return true;
  });
  out += '"';
}

std::string oneDecimal(double value) {
  const long long tenths = std::llround(value * 10);
  const unsigned long long size = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
  return (tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." + std::to_string(size % 10);
}

std::size_t charactersOf(std::string_view cp1252) {
  std::size_t count = cp1252.size();
  for (std::size_t at = cp1252.find("\r\n"); at != std::string_view::npos; at = cp1252.find("\r\n", at + 2)) --count;
  return count;
}

}  // namespace answerbook::report
