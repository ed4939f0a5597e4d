#pragma once

#include <string>
#include <string_view>

namespace answerbook::testing {

// What the Unicode character data says of the characters the conversion's
// tests type, written out: every source of that data must answer so (see
// ui/expect_unicode_facts.h), the real ones (Qt's, the system's) and the
// tests' stand-in, fakeUnicode(), which answers from these tables.

struct MarkFact {
  char32_t c;
  bool mark;
};
inline constexpr MarkFact kMarkFacts[] = {
    {U'a', false},    {0x00E1, false}, {0x02B9, false},  // a modifier letter is no mark
    {0x0300, true},   {0x0301, true},  {0x0308, true},  {0x030B, true},
    {0x0903, true},   // spacing combining
    {0x20DD, true},   // enclosing
    {0x2212, false},  {0x1F600, false},
};

struct CompositionFact {
  std::u32string_view chars;
  std::u32string_view nfc;
};
inline constexpr CompositionFact kCompositionFacts[] = {
    {U"a\u0301", U"\u00e1"}, {U"a\u0308", U"\u00e4"}, {U"x\u0301", U"x\u0301"},
    {U"o\u0308\u0301", U"\u00f6\u0301"},  // the second mark has no letter with both
    {U"\u212b", U"\u00c5"},  {U"\u2126", U"\u03a9"},  {U"e", U"e"},
};

struct DecompositionFact {
  char32_t c;
  std::u32string_view nfkd;
};
inline constexpr DecompositionFact kDecompositionFacts[] = {
    {0xFB01, U"fi"},       {0xFF21, U"A"},        {0x2460, U"1"},       {0x2082, U"2"},
    {0x2153, U"1\u20443"}, {0x2103, U"\u00b0C"},  {0x0151, U"o\u030b"}, {0x03AC, U"\u03b1\u0301"},
    {0x00B9, U"1"},        {0x00B2, U"2"},        {0x00B3, U"3"},       {0x2070, U"0"},
    {0x2074, U"4"},        {0x2075, U"5"},        {0x207B, U"\u2212"}, {0x207F, U"n"},
    {U'a', U"a"},          {0x4E2D, U"\u4e2d"},   {0x1F600, U"\U0001F600"},
};

}  // namespace answerbook::testing
