#include "platform/codepage.h"

#include <algorithm>
#include <iterator>

namespace answerbook {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct Spelling {
  char32_t ch;
  std::string_view text;
};

// Ordered by character, for the binary search. The README lists the same
// table for the students.
constexpr Spelling kSpellings[] = {
    // Letters whose mark no decomposition takes off.
    {0x0110, "D"}, {0x0111, "d"},  // D with stroke
    {0x0126, "H"}, {0x0127, "h"},  // H with stroke
    {0x0131, "i"},                 // dotless i
    {0x0141, "L"}, {0x0142, "l"},  // L with stroke
    {0x014A, "N"}, {0x014B, "n"},  // eng
    {0x0166, "T"}, {0x0167, "t"},  // T with stroke
    {0x0180, "b"},                 // b with stroke
    {0x0197, "I"},                 // I with stroke
    {0x01B5, "Z"}, {0x01B6, "z"},  // Z with stroke
    {0x0237, "j"},                 // dotless j
    {0x0268, "i"},                 // i with stroke
    // Modifier letters used as quotes, primes and the degree sign.
    {0x02B9, "'"}, {0x02BA, "\""}, {0x02BB, "'"}, {0x02BC, "'"},
    {0x02DA, "\xB0"},  // ring above, written for degrees
    // Greek letters by their names; mu is the micro sign of the code page.
    {0x0391, "Alpha"}, {0x0392, "Beta"}, {0x0393, "Gamma"}, {0x0394, "Delta"}, {0x0395, "Epsilon"},
    {0x0396, "Zeta"}, {0x0397, "Eta"}, {0x0398, "Theta"}, {0x0399, "Iota"}, {0x039A, "Kappa"},
    {0x039B, "Lambda"}, {0x039C, "Mu"}, {0x039D, "Nu"}, {0x039E, "Xi"}, {0x039F, "Omicron"},
    {0x03A0, "Pi"}, {0x03A1, "Rho"}, {0x03A3, "Sigma"}, {0x03A4, "Tau"}, {0x03A5, "Upsilon"},
    {0x03A6, "Phi"}, {0x03A7, "Chi"}, {0x03A8, "Psi"}, {0x03A9, "Omega"},
    {0x03B1, "alpha"}, {0x03B2, "beta"}, {0x03B3, "gamma"}, {0x03B4, "delta"}, {0x03B5, "epsilon"},
    {0x03B6, "zeta"}, {0x03B7, "eta"}, {0x03B8, "theta"}, {0x03B9, "iota"}, {0x03BA, "kappa"},
    {0x03BB, "lambda"}, {0x03BC, "\xB5"}, {0x03BD, "nu"}, {0x03BE, "xi"}, {0x03BF, "omicron"},
    {0x03C0, "pi"}, {0x03C1, "rho"}, {0x03C2, "sigma"}, {0x03C3, "sigma"}, {0x03C4, "tau"},
    {0x03C5, "upsilon"}, {0x03C6, "phi"}, {0x03C7, "chi"}, {0x03C8, "psi"}, {0x03C9, "omega"},
    {0x1E9E, "SS"},  // capital sharp s
    // Spaces, joiners and dashes.
    {0x2007, "\xA0"},  // figure space: a space that does not break
    {0x200B, ""}, {0x200C, ""}, {0x200D, ""}, {0x200E, ""}, {0x200F, ""},
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2015, "\x97"}, {0x2016, "||"},
    {0x201B, "'"}, {0x201F, "\""},
    {0x202F, "\xA0"},  // narrow no-break space
    // Primes: minutes and seconds, feet and inches, derivatives.
    {0x2032, "'"}, {0x2033, "\""},
    {0x2043, "-"},  // hyphen bullet
    {0x2044, "/"},  // fraction slash, as in the decomposed vulgar fractions
    {0x2060, ""}, {0x2061, ""}, {0x2062, ""}, {0x2063, ""}, {0x2064, ""},
    // Units and constants.
    {0x210F, "hbar"},
    {0x2126, "ohm"},
    // Arrows.
    {0x2190, "<-"}, {0x2191, "(up)"}, {0x2192, "->"}, {0x2193, "(down)"}, {0x2194, "<->"},
    {0x21A6, "|->"}, {0x21C4, "<=>"}, {0x21CB, "<=>"}, {0x21CC, "<=>"},
    {0x21D0, "<="}, {0x21D2, "=>"}, {0x21D4, "<=>"},
    // Operators and relations.
    {0x2200, "for all "}, {0x2202, "d"}, {0x2203, "there is "}, {0x2205, "empty set"},
    {0x2206, "Delta"}, {0x2207, "nabla"}, {0x2208, " in "}, {0x2209, " not in "},
    {0x220F, "product"}, {0x2211, "sum"}, {0x2212, "-"}, {0x2213, "-/+"}, {0x2215, "/"},
    {0x2217, "*"}, {0x2219, "\xB7"}, {0x221A, "sqrt"}, {0x221B, "cbrt"},
    {0x221D, " proportional to "}, {0x221E, "infinity"}, {0x2220, "angle"}, {0x2223, "|"},
    {0x2225, " parallel to "}, {0x2227, " and "}, {0x2228, " or "}, {0x2229, " intersect "},
    {0x222A, " union "}, {0x222B, "integral"}, {0x222E, "contour integral"},
    {0x2234, "therefore "}, {0x2235, "because "}, {0x2236, ":"}, {0x223C, "~"},
    {0x2243, "~="}, {0x2245, "~="}, {0x2248, "~="}, {0x2254, ":="}, {0x2260, "!="},
    {0x2261, "=="}, {0x2264, "<="}, {0x2265, ">="}, {0x2266, "<="}, {0x2267, ">="},
    {0x226A, "<<"}, {0x226B, ">>"}, {0x2282, " subset of "}, {0x2286, " subset of "},
    {0x2295, "(+)"}, {0x2297, "(x)"}, {0x22A5, " perpendicular to "}, {0x22C5, "\xB7"},
    {0x22EF, "\x85"},  // midline ellipsis
    {0x2329, "<"}, {0x232A, ">"},
    {0x27E8, "<"}, {0x27E9, ">"},
    {0x27F5, "<-"}, {0x27F6, "->"}, {0x27F7, "<->"}, {0x27F8, "<="}, {0x27F9, "=>"}, {0x27FA, "<=>"},
    {0x2A2F, "\xD7"},  // vector or cross product
    {0x2A7D, "<="}, {0x2A7E, ">="},
    // Variation selectors and the byte order mark.
    {0xFE0E, ""}, {0xFE0F, ""}, {0xFEFF, ""},
};

constexpr bool ordered() {
  for (std::size_t i = 1; i < std::size(kSpellings); ++i) {
    if (kSpellings[i - 1].ch >= kSpellings[i].ch) return false;
  }
  return true;
}
static_assert(ordered(), "kSpellings must be ordered by character");

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t unicodeOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

int byteOfUnicode(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == ch) return 0x80 + i;
  }
  return -1;
}

std::optional<std::string_view> spellingOf(char32_t ch) {
  const auto* end = std::end(kSpellings);
  const auto* it = std::lower_bound(std::begin(kSpellings), end, ch,
                                    [](const Spelling& s, char32_t c) { return s.ch < c; });
  if (it == end || it->ch != ch) return std::nullopt;
  return it->text;
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) appendUtf8(out, unicodeOfByte(static_cast<unsigned char>(b)));
  return out;
}

std::size_t utf8SequenceAt(std::string_view s, std::size_t at, char32_t& ch) {
  const auto lead = static_cast<unsigned char>(s[at]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, ch = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, ch = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, ch = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (next & 0x3F);
  }
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  return length;
}

std::string cp1252OfUtf8(std::string_view utf8, std::size_t* unmappable) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t lost = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    char32_t ch = 0;
    const std::size_t length = utf8SequenceAt(utf8, i, ch);
    const int byte = length == 0 ? -1 : byteOfUnicode(ch);
    if (byte < 0) {
      out += kUnmappable;
      ++lost;
    } else {
      out += static_cast<char>(byte);
    }
    i += length == 0 ? 1 : length;
  }
  if (unmappable != nullptr) *unmappable = lost;
  return out;
}

}  // namespace answerbook
