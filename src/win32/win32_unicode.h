#pragma once

#include <string>
#include <string_view>

#include "ui/text_conversion.h"

namespace answerbook {

// The Unicode character data of the typed-text conversion, from Windows:
// NormalizeString for the compositions and decompositions, GetStringTypeW
// for the combining marks. GetStringTypeW answers for one UTF-16 unit and
// knows the marks by its legacy character types (nonspacing marks, vowel
// signs): it does not tell the spacing combining marks that are no vowel
// signs (the Devanagari visarga) nor any mark beyond the first 65,536
// characters. Such a mark then becomes a '?' of its own where it would have
// been dropped with its letter; no character of the code page is affected.
class Win32Unicode final : public UnicodeOperations {
 public:
  bool isMark(char32_t c) const override;
  std::u32string composed(std::u32string_view chars) const override;
  std::u32string compatibilityParts(char32_t c) const override;
};

const Win32Unicode& win32Unicode();

}  // namespace answerbook
