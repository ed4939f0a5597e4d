/*
 * Joins UTF-16 surrogate pairs into code points and turns each unpaired surrogate into
 * kReplacement.
 */
#include "ui/text_conversion.h"

namespace answerbook {

std::u32string typed_text::codePoints(std::u16string_view text) {
  // Subtracting in unsigned arithmetic makes units below the range wrap to large values, so one
  // comparison tests each range.
  const auto surrogate = [](char16_t u) { return static_cast<unsigned>(u - 0xD800) < 0x800; };
  const auto low = [](char16_t u) { return static_cast<unsigned>(u - 0xDC00) < 0x400; };
  std::u32string out(text.size(), U'\0');
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (!surrogate(unit)) {
      out[n++] = unit;
    } else if (!low(unit) && i + 1 < text.size() && low(text[i + 1])) {
      // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out[n++] = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else {
      out[n++] = kReplacement;
    }
  }
  out.resize(n);
  return out;
}

}  // namespace answerbook
