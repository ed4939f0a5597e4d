/*
 * Carries text between the program's single-byte code page and the UTF-16 of Windows' controls.
 * toWide and readsBackFromControl work byte by byte through unicodeOfByte. fromWide and the two
 * shown functions run the shared Conversion over the wide text with win32Unicode(). The shown
 * functions then turn each resulting byte straight back into its wide character through
 * ShownOutput, so that a box holds exactly what will be recorded.
 */
#include "win32/wide_text.h"

#include "platform/codepage.h"
#include "ui/text_conversion.h"
#include "win32/win32_unicode.h"

namespace answerbook {
namespace {

class ShownOutput {
 public:
  explicit ShownOutput(std::wstring& text) : text_(text) {}
  void byte(char b) { text_ += static_cast<wchar_t>(unicodeOfByte(static_cast<unsigned char>(b))); }
  // The characters that made the break are not needed: every break is written as CR LF, the only
  // break an edit control shows.
  void lineBreak(std::u32string_view) { text_ += L"\r\n"; }

 private:
  std::wstring& text_;
};

std::u16string_view utf16Of(std::wstring_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace

std::wstring toWide(std::string_view cp1252) {
  std::wstring out;
  out.reserve(cp1252.size());
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1252[i]);
    const char32_t c = unicodeOfByte(byte);
    if (byte == '\r' || byte == '\n') {
      // A CR LF pair counts as one break, so "a\r\nb" gives a single CR LF and not two.
      if (byte == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
      out += L"\r\n";
    } else if (!typed_text::isLeftOut(c)) {
      out += static_cast<wchar_t>(c);
    }
  }
  return out;
}

bool readsBackFromControl(std::string_view cp1252) {
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1252[i]);
    // A CR LF pair comes back as it is; a lone CR or LF would come back as CR LF, so it fails the
    // byte-for-byte test.
    if (byte == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') {
      ++i;
    } else if (byte == '\r' || byte == '\n' || typed_text::isLeftOut(unicodeOfByte(byte))) {
      return false;
    }
  }
  return true;
}

std::string fromWide(std::wstring_view text) { return toCodePage(utf16Of(text), win32Unicode()); }

std::wstring shownAsRecorded(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  ShownOutput output(out);
  Conversion<ShownOutput, Win32Unicode>(output, win32Unicode()).run(utf16Of(text));
  return out;
}

std::wstring shownAsOneLine(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  ShownOutput shown(out);
  OneLineOutput<ShownOutput> output(shown);
  Conversion<OneLineOutput<ShownOutput>, Win32Unicode>(output, win32Unicode()).run(utf16Of(text));
  return out;
}

}  // namespace answerbook
