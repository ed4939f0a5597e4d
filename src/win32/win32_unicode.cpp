#include "win32/win32_unicode.h"

#include "win32/win32_api.h"

namespace answerbook {
namespace {

std::wstring utf16Of(std::u32string_view chars) {
  std::wstring out;
  for (char32_t c : chars) {
    if (c >= 0x10000) {
      out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(c);
    }
  }
  return out;
}

std::u32string charsOf(std::wstring_view text) {
  return typed_text::codePoints(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

// The characters in the normalization form; unchanged when Windows cannot
// normalize them (an unpaired surrogate never reaches here).
std::u32string normalized(NORM_FORM form, std::u32string_view chars) {
  const std::wstring source = utf16Of(chars);
  const int length = static_cast<int>(source.size());
  int capacity = ::NormalizeString(form, source.data(), length, nullptr, 0);
  // The first answer is an estimate; a second try with what it then asks for.
  for (int attempt = 0; attempt < 2 && capacity > 0; ++attempt) {
    std::wstring out(static_cast<std::size_t>(capacity), L'\0');
    const int written = ::NormalizeString(form, source.data(), length, out.data(), capacity);
    if (written > 0) {
      out.resize(static_cast<std::size_t>(written));
      return charsOf(out);
    }
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    capacity = -written;
  }
  return std::u32string(chars);
}

}  // namespace

bool Win32Unicode::isMark(char32_t c) const {
  if (c >= 0x10000) return false;
  const auto unit = static_cast<wchar_t>(c);
  WORD kind = 0;
  WORD type = 0;
  if (!::GetStringTypeW(CT_CTYPE1, &unit, 1, &kind) || !::GetStringTypeW(CT_CTYPE3, &unit, 1, &type)) return false;
  // A letter with a mark composed into it is "nonspacing" too, but a letter.
  return (type & (C3_NONSPACING | C3_VOWELMARK)) != 0 && (kind & C1_ALPHA) == 0;
}

std::u32string Win32Unicode::composed(std::u32string_view chars) const { return normalized(NormalizationC, chars); }

std::u32string Win32Unicode::compatibilityParts(char32_t c) const {
  return normalized(NormalizationKD, std::u32string_view(&c, 1));
}

const Win32Unicode& win32Unicode() {
  static const Win32Unicode unicode;
  return unicode;
}

}  // namespace answerbook
