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

TEST(WideText, ShowsEveryByteAndReadsItBack) {
  EXPECT_EQ(toWide("a\r\nb\rc\nd"), L"a\r\nb\r\nc\r\nd");
  EXPECT_EQ(toWide(std::string("a\0b", 3)), L"a b") << "a NUL would end the control's text";
  EXPECT_EQ(toWide("\x80\x81\xA0\xFF"), L"\u20ac\u0081\u00a0\u00ff");
  EXPECT_TRUE(readsBackFromControl("a\r\nb \x81"));
  EXPECT_FALSE(readsBackFromControl("a\nb"));
  EXPECT_FALSE(readsBackFromControl("a\r"));
  EXPECT_FALSE(readsBackFromControl(std::string("\0", 1)));

  for (int b = 1; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(fromWide(toWide(byte)), byte) << b;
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
