#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace answerbook {

// The one conversion of what a student typed or pasted into the code page,
// which every window runs on text as it arrives. Nothing a reader needs is
// lost:
// - a character of the code page keeps its byte, the no-break space included;
// - a line break is CR LF: CR LF, CR, LF, the line and paragraph separators
//   and NEL are each one line break;
// - the control characters but tab and the line breaks (NUL, escape, the C1
//   controls) are left out;
// - a letter with a mark the code page lacks keeps its letter, composed first
//   when the mark follows it (a + combining acute is the byte of a-acute),
//   with each of several marks that the code page has together with it;
// - a run of superscripts holding one the code page lacks is written with a
//   caret before it (10 and superscript 4 is "10^4"); a run that continues
//   one so written takes no second caret;
// - a compatibility form takes its plain form (fullwidth, ligatures,
//   subscripts, vulgar fractions as 1/3);
// - the symbols of the table of spellingOf() take their spelling;
// - what has no readable form becomes '?'.

// The Unicode character data the conversion needs and the standard library
// does not have. Each window supplies them from its toolkit or its system.
class UnicodeOperations {
 public:
  virtual ~UnicodeOperations() = default;
  // A combining mark: non-spacing, spacing combining or enclosing.
  virtual bool isMark(char32_t c) const = 0;
  // The canonical composition (NFC) of the characters.
  virtual std::u32string composed(std::u32string_view chars) const = 0;
  // The compatibility decomposition (NFKD) of one character; the character
  // itself when it has none.
  virtual std::u32string compatibilityParts(char32_t c) const = 0;
};

namespace typed_text {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr char32_t kNextLine = 0x0085;
inline constexpr char32_t kLineSeparator = 0x2028;
inline constexpr char32_t kParagraphSeparator = 0x2029;

inline bool isLineBreak(char32_t c) {
  return c == u'\n' || c == u'\r' || c == kNextLine || c == kLineSeparator || c == kParagraphSeparator;
}

// Characters no record file should carry: the control characters but tab
// and the line breaks (NUL, escape, C1 controls), which a reader never sees
// and which a record printed in a terminal would obey.
inline bool isLeftOut(char32_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x80 && c <= 0x9F); }

// The superscripts of U+2070..U+207F, which turn a digit into an exponent,
// and the three the code page has.
inline bool isSuperscript(char32_t c) {
  return c == 0x00B9 || c == 0x00B2 || c == 0x00B3 || c == 0x2070 || c == 0x2071 || (c >= 0x2074 && c <= 0x207F);
}

// What an exponent written after a caret is made of.
inline bool isExponentByte(char b) {
  switch (b) {
    case '+': case '-': case '=': case '(': case ')': case 'n': case 'i': return true;
    default: return b >= '0' && b <= '9';
  }
}

// The characters of UTF-16 text, surrogate pairs joined; a lone surrogate
// is no character at all.
std::u32string codePoints(std::u16string_view text);

}  // namespace typed_text

// The conversion puts what it makes into an Output: code page bytes with
// byte(), and line breaks as they came with lineBreak(). Each window has an
// Output of its own for the text its boxes show; RecordOutput below makes
// the bytes that are recorded. A window may name its own UnicodeOperations
// as `Unicode`, so that a look-up the compiler can see through costs no
// more than a direct call.
template <typename Output, typename Unicode = UnicodeOperations>
class Conversion {
 public:
  Conversion(Output& out, const Unicode& unicode) : out_(out), unicode_(unicode) {}

  void run(std::u16string_view text) {
    using namespace typed_text;
    const std::u32string chars = codePoints(text);
    const std::size_t n = chars.size();
    std::size_t i = 0;
    while (i < n) {
      const char32_t c = chars[i];
      // Most text: printable ASCII with no mark on it.
      if (c < 0x80 && c >= 0x20 && (i + 1 == n || chars[i + 1] < 0x0300)) {
        put(static_cast<char>(c));
        ++i;
        continue;
      }
      if (isLineBreak(c)) {
        const std::size_t length = c == u'\r' && i + 1 < n && chars[i + 1] == u'\n' ? 2 : 1;
        out_.lineBreak(std::u32string_view(chars).substr(i, length));
        exponent_ = false;
        i += length;
        continue;
      }
      if (isLeftOut(c)) {
        ++i;
        continue;
      }
      if (isSuperscript(c)) {
        std::size_t end = i;
        while (end < n && isSuperscript(chars[end])) ++end;
        superscripts(std::u32string_view(chars).substr(i, end - i));
        i = end;
        continue;
      }
      // A character and the marks that follow it: composed when the code
      // page has them together; otherwise each mark that the code page has
      // together with what came before is joined to it, in turn, and the
      // others are dropped (a with an acute and a dot below is a-acute).
      std::size_t end = i + 1;
      while (end < n && isMark(chars[end])) ++end;
      char32_t base = c;
      if (end > i + 1) {
        if (const auto whole = composedKnown(std::u32string_view(chars).substr(i, end - i))) {
          base = *whole;
        } else {
          for (std::size_t m = i + 1; m < end; ++m) base = composedKnown(std::u32string{base, chars[m]}).value_or(base);
        }
      }
      if (!isMark(base)) character(base);
      i = end;
    }
  }

 private:
  bool isMark(char32_t c) const {
    return c >= 0x0300 && unicode_.isMark(c);  // the first combining marks; spares the look-up for most text
  }

  // The one character that a letter and its marks make together, when the
  // code page or the table of spellings has it.
  std::optional<char32_t> composedKnown(std::u32string_view cluster) const {
    const std::u32string composed = unicode_.composed(cluster);
    if (composed.size() != 1 || (byteOfUnicode(composed[0]) < 0 && !spellingOf(composed[0]))) return std::nullopt;
    return composed[0];
  }

  void put(char b) {
    out_.byte(b);
    if (b == '^') {
      exponent_ = true;
    } else if (!typed_text::isExponentByte(b)) {
      exponent_ = false;
    }
  }

  void put(std::string_view text) {
    for (char b : text) put(b);
  }

  // One character of the code page's own, or its spelling, else '?'.
  bool putKnown(char32_t c) {
    const int b = byteOfUnicode(c);
    if (b >= 0) {
      put(static_cast<char>(b));
      return true;
    }
    if (const auto spelling = spellingOf(c)) {
      put(*spelling);
      return true;
    }
    return false;
  }

  void character(char32_t c) {
    if (putKnown(c)) return;
    const std::u32string one(1, c);
    // A canonical twin in the code page, as the angstrom sign has.
    const std::u32string composed = unicode_.composed(one);
    if (composed.size() == 1 && byteOfUnicode(composed[0]) >= 0) return put(static_cast<char>(byteOfUnicode(composed[0])));
    // The plain form of a compatibility character, a letter without its marks.
    const std::u32string parts = unicode_.compatibilityParts(c);
    if (parts == one) return put(kUnmappable);
    for (char32_t part : parts) {
      if (!isMark(part) && !putKnown(part)) put(kUnmappable);
    }
  }

  // Superscript one, two and three are bytes of the code page and stay so
  // on their own. Next to a superscript the code page lacks they are digits
  // of the same exponent, which is then written after a caret.
  void superscripts(std::u32string_view run) {
    bool lacking = false;
    for (char32_t c : run) lacking = lacking || byteOfUnicode(c) < 0;
    if (!lacking) {
      for (char32_t c : run) character(c);
      return;
    }
    if (!exponent_) put('^');
    for (char32_t c : run) character(unicode_.compatibilityParts(c).at(0));
  }

  Output& out_;
  const Unicode& unicode_;
  bool exponent_ = false;  // the last bytes are a caret and what may follow it in an exponent
};

// The bytes that are recorded: a line break is CR LF.
class RecordOutput {
 public:
  explicit RecordOutput(std::string& text) : text_(text) {}
  void byte(char b) { text_ += b; }
  void lineBreak(std::u32string_view) { text_ += "\r\n"; }

 private:
  std::string& text_;
};

// One line of text, as the input boxes and the small boxes hold it: every
// line break a blank (CR LF one blank), so that no answer can split a line of
// the record files' header. Wraps the Output that takes the bytes.
template <typename Output>
class OneLineOutput {
 public:
  explicit OneLineOutput(Output& out) : out_(out) {}
  void byte(char b) { out_.byte(b); }
  void lineBreak(std::u32string_view) { out_.byte(' '); }

 private:
  Output& out_;
};

// Typed or pasted UTF-16 text as it is recorded.
template <typename Unicode>
std::string toCodePage(std::u16string_view typed, const Unicode& unicode) {
  std::string out;
  out.reserve(typed.size());
  RecordOutput output(out);
  Conversion<RecordOutput, Unicode>(output, unicode).run(typed);
  return out;
}

}  // namespace answerbook
