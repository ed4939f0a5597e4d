#include "win32/win32_unicode.h"

#include <gtest/gtest.h>

#include "support/unicode_facts.h"
#include "ui/expect_unicode_facts.h"
#include "win32/wide_text.h"

namespace answerbook {
namespace {

// Windows' character data answers as the Unicode data does for the
// characters the conversion's tests type, with one known exception:
// GetStringTypeW knows spacing combining marks only where they are vowel
// signs, so the Devanagari visarga is no mark to it.
TEST(Win32Unicode, AnswersAsTheUnicodeDataDoes) {
  EXPECT_FALSE(win32Unicode().isMark(0x0903)) << "if Windows knows it now, take it out of the exceptions";
  EXPECT_TRUE(win32Unicode().isMark(0x093E)) << "a vowel sign, spacing combining";

  struct AllButTheVisarga final : UnicodeOperations {
    bool isMark(char32_t c) const override { return c == 0x0903 || win32Unicode().isMark(c); }
    std::u32string composed(std::u32string_view chars) const override { return win32Unicode().composed(chars); }
    std::u32string compatibilityParts(char32_t c) const override { return win32Unicode().compatibilityParts(c); }
  } checked;
  testing::expectUnicodeFacts(checked);
}

// Every byte but the control characters, which are neither shown nor
// recorded: the five bytes the code page leaves undefined stand for the C1
// controls of their value.
TEST(WideText, ShowsEveryByteButTheControlsAndReadsItBack) {
  EXPECT_EQ(toWide("a\r\nb\rc\nd"), L"a\r\nb\r\nc\r\nd");
  EXPECT_EQ(toWide(std::string("a\0b\x1b[1m\x81\tc", 10)), L"ab[1m\tc");
  EXPECT_EQ(toWide("\x80\xA0\xFF"), L"\u20ac\u00a0\u00ff");
  EXPECT_TRUE(readsBackFromControl("a\r\nb \t\x80"));
  EXPECT_FALSE(readsBackFromControl("a\nb"));
  EXPECT_FALSE(readsBackFromControl("a\r"));
  EXPECT_FALSE(readsBackFromControl(std::string("\0", 1)));
  EXPECT_FALSE(readsBackFromControl("\x81"));

  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    const bool control = (b < 0x20 && b != '\t') || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(toWide(byte).size(), control ? 0u : 1u) << b;
    EXPECT_EQ(fromWide(toWide(byte)), control ? "" : byte) << b;
    EXPECT_EQ(shownAsRecorded(toWide(byte)), toWide(byte)) << "shown as recorded already: " << b;
  }
}

TEST(WideText, ConvertsWhatArrivesAsItWillBeRecorded) {
  EXPECT_EQ(fromWide(L"x \u2264 5\u2028\u03b8\r\n"), "x <= 5\r\ntheta\r\n");
  EXPECT_EQ(shownAsRecorded(L"x \u2264 5\n\u03b8"), L"x <= 5\r\ntheta");
  EXPECT_EQ(shownAsOneLine(L"Ada\r\nLovelace\n\u0141ukasz"), L"Ada Lovelace Lukasz");
}

}  // namespace
}  // namespace answerbook
