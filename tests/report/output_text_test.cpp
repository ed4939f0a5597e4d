/*
 * Tests the functions that write a student's code page text and file names into the terminal, an
 * HTML page and a CSV field. Control characters become \xHH escapes, markup is escaped in HTML,
 * and a CSV field is always quoted. A field starting as a formula gets a leading quote mark. Two
 * more tests cover rounding minutes to one decimal and counting characters.
 */
#include "report/output_text.h"

#include <gtest/gtest.h>

#include <string>

namespace answerbook::report {
namespace {

using namespace std::string_literals;

// Runs one append function on an empty string and returns what it added. The template takes both
// plain functions and lambdas.
template <class Append>
std::string with(Append append, std::string_view text) {
  std::string out;
  append(out, text);
  return out;
}

// What a student typed reaches every output as text: a control character
// never reaches a terminal, markup never becomes markup, a formula never
// becomes a formula.
TEST(OutputText, ShowsWhatWasTypedAndObeysNothing) {
  struct Case {
    std::string cp1252;
    std::string terminal, html, csv;
  };
  // Each line break of any kind is " | " on a terminal, kept as is in HTML, and CRLF in CSV. The
  // code page bytes 81 and 9D have no character and are escaped like control characters.
  const Case cases[] = {
      {"plain", "plain", "plain", "\"plain\""},
      {"caf\xE9 \x80 \xB5", "caf\xC3\xA9 \xE2\x82\xAC \xC2\xB5", "caf\xC3\xA9 \xE2\x82\xAC \xC2\xB5",
       "\"caf\xC3\xA9 \xE2\x82\xAC \xC2\xB5\""},
      {"\x1B[2Jgone", "\\x1B[2Jgone", "\\x1B[2Jgone", "\"\\x1B[2Jgone\""},
      {"nul \0 and \x7F"s, "nul \\x00 and \\x7F", "nul \\x00 and \\x7F", "\"nul \\x00 and \\x7F\""},
      {"C1 \x81\x9D", "C1 \\x81\\x9D", "C1 \\x81\\x9D", "\"C1 \\x81\\x9D\""},
      {"two\r\nlines\rand\nmore", "two | lines | and | more", "two\r\nlines\rand\nmore",
       "\"two\r\nlines\r\nand\r\nmore\""},
      {"<script>alert('x')</script> & \"q\"", "<script>alert('x')</script> & \"q\"",
       "&lt;script&gt;alert('x')&lt;/script&gt; &amp; &quot;q&quot;", "\"<script>alert('x')</script> & \"\"q\"\"\""},
      {"=HYPERLINK(\"x\")", "=HYPERLINK(\"x\")", "=HYPERLINK(&quot;x&quot;)", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"-9.8 m/s", "-9.8 m/s", "-9.8 m/s", "\"'-9.8 m/s\""},
      {"@sum", "@sum", "@sum", "\"'@sum\""},
  };
  for (const Case& c : cases) {
    // The lambda binds the third argument so appendTerminalText fits the two-argument call in
    // with.
    EXPECT_EQ(with([](std::string& o, std::string_view t) { appendTerminalText(o, t, true); }, c.cp1252), c.terminal);
    EXPECT_EQ(with(appendHtmlText, c.cp1252), c.html);
    EXPECT_EQ(with(appendCsvField, c.cp1252), c.csv);
  }
}

TEST(OutputText, EscapesWhatIsNotUtf8InFileNames) {
  EXPECT_EQ(with(appendTerminalUtf8, "send_0307Ad\xC3\xA9.txt"), "send_0307Ad\xC3\xA9.txt");
  // A file name is shown as UTF-8 where it is valid; the lone E9 and the escape byte are escaped.
  EXPECT_EQ(with(appendTerminalUtf8, "bad\xE9name\x1B.txt"), "bad\\xE9name\\x1B.txt");
  // C2 9B is valid UTF-8, but it encodes a C1 control, so both of its bytes are escaped.
  EXPECT_EQ(with(appendTerminalUtf8, "c1 \xC2\x9B"), "c1 \\xC2\\x9B");
  EXPECT_EQ(with(appendHtmlUtf8, "a<b>&.txt"), "a&lt;b&gt;&amp;.txt");
}

TEST(OutputText, WritesMinutesWithOneDecimal) {
  const std::pair<double, const char*> cases[] = {{0, "0.0"},      {4.5, "4.5"},   {0.05, "0.1"},
                                                  {59.96, "60.0"}, {-0.5, "-0.5"}, {1234.56, "1234.6"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(oneDecimal(value), text) << value;
}

TEST(OutputText, CountsALineBreakAsOneCharacter) {
  EXPECT_EQ(charactersOf(""), 0u);
  // Ten bytes, but CRLF counts as one character, giving 9.
  EXPECT_EQ(charactersOf("two\r\nlines"), 9u);
  EXPECT_EQ(charactersOf("caf\xE9"), 4u);
}

}  // namespace
}  // namespace answerbook::report
