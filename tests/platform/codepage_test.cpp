/*
 * Tests the code page conversions: every byte survives a round trip through its Unicode character,
 * bytes differing from Latin-1 become the expected UTF-8, and characters outside the code page map
 * to -1.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace answerbook {
namespace {

TEST(Codepage, EveryByteHasACharacterOfItsOwn) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(byteOfUnicode(unicodeOfByte(static_cast<unsigned char>(b))), b) << b;
  }
}

TEST(Codepage, ConvertsTheCharactersThatDifferFromLatin1) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"\x80", "\u20ac"},          // euro sign
      {"\x93quoted\x94", "\u201cquoted\u201d"},
      {"\x96", "\u2013"},          // en dash
      {"\xe9t\xe9", "\u00e9t\u00e9"},
      {"\x9f", "\u0178"},
  };
  for (const Case& c : cases) EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8);
}

TEST(Codepage, CharactersTheCodePageLacksHaveNoByte) {
  // The cases cover a CJK character, one beyond the Basic Multilingual Plane, a math sign, and the
  // first letter above Latin-1.
  for (char32_t c : {U'\u4e2d', U'\U0001F600', U'\u2264', U'\u0100'}) {
    EXPECT_EQ(byteOfUnicode(c), -1) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace answerbook
