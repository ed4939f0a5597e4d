#include "ui/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "support/fake_unicode.h"
#include "ui/expect_unicode_facts.h"

namespace answerbook {
namespace {

using testing::fakeUnicode;

std::string recorded(std::u16string_view typed) { return toCodePage(typed, fakeUnicode()); }

// The stand-in answers as the Unicode data does for the characters the
// tests type (window_tests checks Qt's data against the same facts), and
// leaves every other character as it is.
TEST(FakeUnicode, AnswersTheFactsAndLeavesOtherCharactersAlone) {
  testing::expectUnicodeFacts(fakeUnicode());
  EXPECT_FALSE(fakeUnicode().isMark(0x0302));
  EXPECT_EQ(fakeUnicode().composed(U"e\u0302"), U"e\u0302");
  EXPECT_EQ(fakeUnicode().compatibilityParts(0x2076), U"\u2076");
}

// The conversion's rules, on text a student types or pastes.
TEST(TextConversion, KeepsWhatAReaderNeedsOfEveryCharacter) {
  const struct {
    const char* what;
    std::u16string typed;
    std::string recorded;
  } cases[] = {
      {"plain text", u"Answer: 42.", "Answer: 42."},
      {"spellings", u"x \u2264 5 \u2212 2, \u221a2 \u2248 1.41", "x <= 5 - 2, sqrt2 ~= 1.41"},
      {"marks composed with their letter, or dropped", u"Ca\u0308rl x\u0301 a\u0301", "C\xE4rl x \xE1"},
      {"a letter keeps its letter without its mark", u"\u0151", "o"},
      {"compatibility forms", u"\ufb01nd \uff21 \u2460 \u2082 \u2153", "find A 1 2 1/3"},
      {"a canonical twin in the code page", u"25\u2103 \u212b \u2126", "25\xB0" "C \xC5 ohm"},
      {"a Greek letter with its accent", u"\u03ac", "alpha"},
      {"a superscript the code page lacks", u"10\u2074", "10^4"},
      {"a run of superscripts, one caret", u"10\u207b\u00b3 x\u00b9\u2070 2\u207f", "10^-3 x^10 2^n"},
      {"superscripts the code page has", u"x\u00b2 m\u00b3", "x\xB2 m\xB3"},
      {"an exponent written with a caret goes on", u"10^4\u2075", "10^45"},
      {"a line break ends an exponent", u"10^4\n\u2075", "10^4\r\n^5"},
      {"left out", u"a\u200bb\ufeffc", "abc"},
      {"no readable form", u"\U0001F600 \u4e2d", "? ?"},
      {"a lone surrogate", std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},
      {"a surrogate pair's low half alone", std::u16string(u"a") + char16_t(0xDC00), "a?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recorded(c.typed), c.recorded) << c.what;
  }
}

TEST(TextConversion, EveryLineBreakIsOneCrLf) {
  EXPECT_EQ(recorded(u"a\r\nb\rc\nd\u2028e\u2029f\u0085g"), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng");
  EXPECT_EQ(recorded(u"a\r\r\n\n\r\nb"), "a\r\n\r\n\r\n\r\nb");
}

// Every character of the code page keeps its byte, but the control
// characters no record file should carry: those below the blank other than
// tab (the line breaks become CR LF), and the C1 controls that stand for the
// five bytes the code page leaves undefined.
TEST(TextConversion, EveryCharacterOfTheCodePageKeepsItsByteButTheControls) {
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    const bool control = (b < 0x20 && b != '\t') || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    const std::u16string typed(1, static_cast<char16_t>(unicodeOfByte(static_cast<unsigned char>(b))));
    EXPECT_EQ(recorded(typed), control ? std::string() : std::string(1, static_cast<char>(b))) << b;
  }
}

// The input boxes and the small boxes hold one line: each line break is one
// blank, also CR LF, and a break still ends an exponent written after a caret.
TEST(TextConversion, OneLineMakesEveryLineBreakOneBlank) {
  const auto oneLine = [](std::u16string_view typed) {
    std::string out;
    RecordOutput record(out);
    OneLineOutput<RecordOutput> output(record);
    Conversion<OneLineOutput<RecordOutput>>(output, fakeUnicode()).run(typed);
    return out;
  };
  EXPECT_EQ(oneLine(u"Ada\r\nLovelace"), "Ada Lovelace");
  EXPECT_EQ(oneLine(u"a\rb\nc\u2028d\u2029e\u0085f"), "a b c d e f");
  EXPECT_EQ(oneLine(u"a\r\r\nb"), "a  b");
  EXPECT_EQ(oneLine(u"10^4\n\u2075 \u2264"), "10^4 ^5 <=");
}

// A window shows the converted text with line breaks of its own: its
// Output is told each line break as it came.
TEST(TextConversion, AWindowsOutputGetsEachLineBreakAsItCame) {
  struct Shown {
    std::string bytes;
    std::u32string breaks;
    void byte(char b) { bytes += b; }
    void lineBreak(std::u32string_view original) {
      bytes += '|';
      breaks += original;
      breaks += U'.';
    }
  } shown;
  Conversion<Shown>(shown, fakeUnicode()).run(u"a\r\nb\rc\u2028d\u2264");
  EXPECT_EQ(shown.bytes, "a|b|c|d<=");
  EXPECT_EQ(shown.breaks, U"\r\n.\r.\u2028.");
}

}  // namespace
}  // namespace answerbook
