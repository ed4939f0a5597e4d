#include "window/qt_text.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include "platform/codepage.h"

namespace answerbook {
namespace {

TEST(QtText, LineBreaksAreCrLfInTheProgramAndNewlinesInTheWidget) {
  EXPECT_EQ(toQString("a\r\n\r\nb"), QString("a\n\nb"));
  EXPECT_EQ(fromQString(QString("a\n\nb")), "a\r\n\r\nb");
  const std::string prompt = "first\r\n\r\nsecond  ";
  EXPECT_EQ(fromQString(toQString(prompt)), prompt);
  EXPECT_EQ(fromQString(QString(QChar(QChar::ParagraphSeparator))), "\r\n");
}

TEST(QtText, ConvertsThroughTheCodePage) {
  EXPECT_EQ(toQString("\x80\xE9"), QString::fromUtf8("\u20ac\u00e9"));
  EXPECT_EQ(fromQString(QString::fromUtf8("\u20ac\u00e9\u4e2d\U0001F600")), "\x80\xE9??");
}

// What a student types or pastes, and the bytes the record files get.
TEST(QtText, CharactersTheCodePageLacksKeepWhatAReaderNeeds) {
  const std::pair<const char*, std::string> cases[] = {
      // operators and relations
      {"\u2212 \u2264 \u2265 \u2260 \u2248", "- <= >= != ~="},
      {"\u221a \u221e", "sqrt infinity"},
      {"x \u2264 5 \u2212 2, \u03c0r\u00b2, \u221a2 \u2248 1.41", "x <= 5 - 2, pir\xB2, sqrt2 ~= 1.41"},
      {"a\u22c5b \u00b1 c\u00d7d \u00f7 2", "a\xB7" "b \xB1 c\xD7" "d \xF7 2"},
      {"F \u221d m", "F  proportional to  m"},
      // Greek letters by their names, mu the micro sign
      {"\u03c0 \u03b8 \u0394", "pi theta Delta"},
      {"\u03bc", "\xB5"},
      {"5 \u00b5m", "5 \xB5m"},
      {"\u03b1\u03b2\u03b3 \u03a3 \u03c9 \u2126", "alphabetagamma Sigma omega ohm"},
      {"\u03d1 \u03d5 \u03ac", "theta phi alpha"},  // variants, and a letter with its accent
      // arrows and primes
      {"\u2192 \u21d2", "-> =>"},
      {"N\u2082 + 3H\u2082 \u21cc 2NH\u2083", "N2 + 3H2 <=> 2NH3"},
      {"\u2032 \u2033", "' \""},
      {"5\u2032 11\u2033 f\u2032(x) f\u2034", "5' 11\" f'(x) f'''"},
      // compatibility forms
      {"\u2082 \u2153 \u2032 \u2033", "2 1/3 ' \""},
      {"\u00bd \u00bc \u215e", "\xBD \xBC 7/8"},
      {"\ufb01nd \uff21\uff22\uff11 \u2460", "find AB1 1"},
      {"25\u2103 \u212b \u212a", "25\xB0" "C \xC5 K"},
      {"\u210f \u2202f/\u2202x \u2207", "hbar df/dx nabla"},
      // superscripts: a caret where the code page lacks one
      {"10\u2074", "10^4"},
      {"10\u207b\u00b3 m\u00b3 s\u207b\u00b9", "10^-3 m\xB3 s^-1"},
      {"x\u00b2 + y\u00b2 = r\u00b2", "x\xB2 + y\xB2 = r\xB2"},
      {"x\u00b9\u2070 2\u207f", "x^10 2^n"},
      {"6.02\u00d710\u00b2\u00b3", "6.02\xD7" "10\xB2\xB3"},
      {"10^4\u2075", "10^45"},  // the continuation of an exponent written with a caret
      // letters with marks the code page lacks keep their letter
      {"\u0141 \u0159 \u00e1", "L r \xE1"},
      {"\u0141ukasz Dvo\u0159\u00e1k", "Lukasz Dvor\xE1k"},
      {"\u0151 \u015f \u0107 \u0111 \u0131 \u0175 \u0142 \u0110", "o s c d i w l D"},
      {"Ca\u0308rl x\u0301 a\u0301", "C\xE4rl x \xE1"},  // combining marks: composed, else dropped
      // several marks: each one the code page has with the letter is kept
      {"a\u0301\u0302 a\u0323\u0301 e\u0301\u0301\u0301", "\xE1 \xE1 \xE9"},
      {"u\u0308\u0301 o\u030b\u0308 c\u0327\u0304", "\xFC \xF6 \xE7"},
      {"=\u0338 <\u0338", "!= <"},  // a symbol a mark makes keeps its spelling
      {"\u00f8 \u00d8 \u00e6 \u0153 \u00df \u1e9e", "\xF8 \xD8 \xE6 \x9C \xDF SS"},
      // the code page's own characters, the no-break space among them
      {"\u00e9 \u20ac \u201c\u201d \u2014 \u00bd \u00b1 \u00b5 \u00b2 \u00b3", "\xE9 \x80 \x93\x94 \x97 \xBD \xB1 \xB5 \xB2 \xB3"},
      {"a\u00a0b", "a\xA0" "b"},
      {"1\u202f000 and 1\u2007000", "1\xA0" "000 and 1\xA0" "000"},
      // what a reader never sees is left out; what has no readable form is '?'
      {"a\u200bb\ufeffc", "abc"},
      {"\U0001F600 \u4e2d\u6587 \u2764\ufe0f", "? ?? ?"},
  };
  for (const auto& [typed, recorded] : cases) {
    EXPECT_EQ(fromQString(QString::fromUtf8(typed)), recorded) << typed;
  }
  EXPECT_EQ(fromQString(QString("a") + QChar(0xD800) + "b"), "a?b") << "a lone surrogate";
}

TEST(QtText, EveryLineBreakIsOneCrLf) {
  const QString breaks[] = {"\r\n", "\r", "\n", QString(QChar(0x2028)), QString(QChar(0x2029)), QString(QChar(0x85))};
  for (const QString& lineBreak : breaks) {
    EXPECT_EQ(fromQString("a" + lineBreak + "b"), "a\r\nb") << static_cast<int>(lineBreak.front().unicode());
  }
  EXPECT_EQ(fromQString(QString("a\r\r\n\n\r\nb")), "a\r\n\r\n\r\n\r\nb");
}

// Every byte but the control characters, which are neither shown nor
// recorded: the five bytes the code page leaves undefined stand for the C1
// controls of their value.
TEST(QtText, EveryByteButTheControlsComesBackUnchanged) {
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    const bool control = (b < 0x20 && b != '\t') || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    const std::string byte(1, static_cast<char>(b));
    const QString shown = toQString(byte);
    EXPECT_EQ(shown.size(), control ? 0 : 1) << b;
    EXPECT_EQ(fromQString(shown), control ? "" : byte) << b;
    EXPECT_EQ(shownAsRecorded(shown), shown) << "shown as it will be recorded already: " << b;
    EXPECT_EQ(fromQString(QString(QChar(static_cast<char16_t>(unicodeOfByte(static_cast<unsigned char>(b)))))),
              control ? "" : byte)
        << "typed: " << b;
  }
}

// NUL, escape and the other control characters but tab and the line breaks
// never reach a record file: a record printed in a terminal would obey them.
// NEL stays a line break.
TEST(QtText, ControlCharactersAreLeftOut) {
  const std::pair<QString, std::string> cases[] = {
      {QString("before") + QChar(0) + "after", "beforeafter"},
      {QString(QChar(0x1B)) + "[31mred" + QChar(0x1B) + "[0m", "[31mred[0m"},
      {QString("a") + QChar(0x01) + QChar(0x07) + QChar(0x08) + QChar(0x0B) + QChar(0x0C) + QChar(0x1F) + "b", "ab"},
      {QString("a") + QChar(0x80) + QChar(0x81) + QChar(0x9B) + "2J" + QChar(0x9F) + "b", "a2Jb"},
      {QString("a\tb") + QChar(0x85) + "c", "a\tb\r\nc"},
      {QString(QChar(0x01)) + QChar(0x0301) + "x", "x"},  // a mark on what is left out goes with it
  };
  for (const auto& [typed, recorded] : cases) {
    EXPECT_EQ(fromQString(typed), recorded) << typed.toStdString();
    EXPECT_EQ(shownAsRecorded(typed), toQString(recorded)) << typed.toStdString();
  }
}

TEST(QtText, TheBoxesShowTextAsItWillBeRecorded) {
  const std::pair<const char*, const char*> cases[] = {
      {"x \u2264 5 \u2212 2", "x <= 5 - 2"},
      {"\u0141ukasz\u00a0Dvo\u0159\u00e1k", "Lukasz\u00a0Dvor\u00e1k"},
      {"one\ntwo\u2029three\u2028four", "one\ntwo\u2029three\u2028four"},  // the widget's line breaks stay
      {"a\r\nb\rc\u0085d", "a\nb\nc\nd"},
      {"\U0001F600", "?"},
  };
  for (const auto& [typed, shown] : cases) {
    EXPECT_EQ(shownAsRecorded(QString::fromUtf8(typed)), QString::fromUtf8(shown)) << typed;
  }
}

TEST(QtText, ADocumentKeepsItsNoBreakSpaces) {
  QTextDocument document;
  document.setPlainText(QString::fromUtf8("a\u00a0b\nc"));
  EXPECT_EQ(plainTextOf(document), QString::fromUtf8("a\u00a0b\nc"));
  EXPECT_EQ(fromQString(plainTextOf(document)), "a\xA0" "b\r\nc");
}

}  // namespace
}  // namespace answerbook
