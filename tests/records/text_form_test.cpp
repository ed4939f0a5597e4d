/*
 * Checks that recordBytes tells a record's bytes as code page text, UTF-8, or UTF-8 with a byte
 * order mark, and converts UTF-8 back into the code page. It also counts the characters the code
 * page lacks. A byte string counts as UTF-8 only if every multi-byte sequence in it is well
 * formed.
 */
#include "records/text_form.h"

#include <gtest/gtest.h>

#include <string>

namespace answerbook::records {
namespace {

TEST(TextForm, TellsUtf8FromTheCodePageAndConvertsItBack) {
  struct Case {
    const char* what;
    std::string bytes;
    TextForm form;
    std::string cp1252;  // what a UTF-8 file reads as
    // How many characters had no code page byte; each one reads as '?', so "pi ? and ?" counts 2.
    std::size_t unmappable;
  };
  // Each case read as the code page expects an empty conversion. A text that is partly valid
  // UTF-8, or whose only multi-byte sequence is overlong, a surrogate or cut off at the end, stays
  // code page text.
  const Case cases[] = {
      {"plain ASCII", "Answer 1\r\n", TextForm::Cp1252, "", 0},
      {"the code page's e acute", "caf\xE9\r\n", TextForm::Cp1252, "", 0},
      {"a code page text that is not UTF-8 halfway", "\xC3\xA9 then \xE9", TextForm::Cp1252, "", 0},
      {"UTF-8 e acute and euro", "caf\xC3\xA9 \xE2\x82\xAC", TextForm::Utf8, "caf\xE9 \x80", 0},
      {"a byte order mark alone makes it UTF-8", "\xEF\xBB\xBFplain", TextForm::Utf8WithBom, "plain", 0},
      {"a character the code page lacks", "\xEF\xBB\xBFpi \xCF\x80 and \xE4\xB8\xAD", TextForm::Utf8WithBom,
       "pi ? and ?", 2},
      {"an overlong form is not UTF-8", "\xC0\xAF", TextForm::Cp1252, "", 0},
      {"a surrogate is not UTF-8", "\xED\xA0\x80", TextForm::Cp1252, "", 0},
      {"a sequence cut at the end", "ok \xE2\x82", TextForm::Cp1252, "", 0},
  };
  for (const Case& c : cases) {
    const RecordBytes read = recordBytes(c.bytes);
    EXPECT_EQ(read.form, c.form) << c.what;
    EXPECT_EQ(read.converted, c.cp1252) << c.what;
    EXPECT_EQ(read.unmappable, c.unmappable) << c.what;
  }
}

TEST(TextForm, FindsUtf8PastLongStretchesOfAscii) {
  // The lengths fall on and around multiples of eight and include one long run, so a two-byte
  // sequence after any amount of ASCII must still be seen.
  for (std::size_t ascii : {0u, 7u, 8u, 9u, 63u, 4096u}) {
    const std::string bytes = std::string(ascii, 'a') + "\xC2\xB5";
    EXPECT_EQ(recordBytes(bytes).form, TextForm::Utf8) << ascii;
    // The UTF-8 micro sign C2 B5 becomes the single code page byte B5.
    EXPECT_EQ(recordBytes(bytes).converted, std::string(ascii, 'a') + "\xB5") << ascii;
  }
}

}  // namespace
}  // namespace answerbook::records
