#include "window/qt_text.h"

#include <QTextDocument>
#include <optional>
#include <string_view>

#include "platform/codepage.h"

namespace answerbook {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kNextLine = 0x0085;

bool isLineBreak(char32_t c) {
  return c == u'\n' || c == u'\r' || c == kNextLine || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Characters no record file should carry: the control characters but tab
// and the line breaks (NUL, escape, C1 controls), which a reader never sees
// and which a record printed in a terminal would obey.
bool isLeftOut(char32_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x80 && c <= 0x9F); }

bool isMark(char32_t c) {
  if (c < 0x0300) return false;  // the first combining marks; spares the look-up for most text
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
  }
}

// The superscripts of U+2070..U+207F, which turn a digit into an exponent,
// and the three the code page has.
bool isSuperscript(char32_t c) {
  return c == 0x00B9 || c == 0x00B2 || c == 0x00B3 || c == 0x2070 || c == 0x2071 || (c >= 0x2074 && c <= 0x207F);
}

// What an exponent written after a caret is made of.
bool isExponentByte(char b) {
  switch (b) {
    case '+': case '-': case '=': case '(': case ')': case 'n': case 'i': return true;
    default: return b >= '0' && b <= '9';
  }
}

// The characters of a text, surrogate pairs joined; a lone surrogate is no
// character at all.
std::u32string codePoints(QStringView text) {
  std::u32string out(static_cast<std::size_t>(text.size()), U'\0');
  std::size_t n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (!ch.isSurrogate()) {
      out[n++] = ch.unicode();
    } else if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out[n++] = QChar::surrogateToUcs4(ch, text[i + 1]);
      ++i;
    } else {
      out[n++] = kReplacement;
    }
  }
  out.resize(n);
  return out;
}

QString normalized(std::u32string_view chars, QString::NormalizationForm form) {
  return QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size())).normalized(form);
}

// The one character that a letter and its marks make together, when the
// code page or the table of spellings has it.
std::optional<char32_t> composedKnown(std::u32string_view cluster) {
  const std::u32string composed = codePoints(normalized(cluster, QString::NormalizationForm_C));
  if (composed.size() != 1 || (byteOfUnicode(composed[0]) < 0 && !spellingOf(composed[0]))) return std::nullopt;
  return composed[0];
}

// The conversion puts what it makes into an Output: code page bytes with
// byte(), and line breaks as they came with lineBreak().
template <typename Output>
class Conversion {
 public:
  explicit Conversion(Output& out) : out_(out) {}

  void run(QStringView text) {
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
        const std::optional<char32_t> whole = composedKnown(std::u32string_view(chars).substr(i, end - i));
        if (whole) {
          base = *whole;
        } else {
          for (std::size_t m = i + 1; m < end; ++m) {
            base = composedKnown(std::u32string{base, chars[m]}).value_or(base);
          }
        }
      }
      if (!isMark(base)) character(base);
      i = end;
    }
  }

 private:
  void put(char b) {
    out_.byte(b);
    if (b == '^') {
      exponent_ = true;
    } else if (!isExponentByte(b)) {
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
    const std::u32string composed = codePoints(normalized(one, QString::NormalizationForm_C));
    if (composed.size() == 1 && byteOfUnicode(composed[0]) >= 0) return put(static_cast<char>(byteOfUnicode(composed[0])));
    // The plain form of a compatibility character, a letter without its marks.
    const std::u32string parts = codePoints(normalized(one, QString::NormalizationForm_KD));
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
    for (char32_t c : run) character(normalized(std::u32string(1, c), QString::NormalizationForm_KD).at(0).unicode());
  }

  Output& out_;
  bool exponent_ = false;  // the last bytes are a caret and what may follow it in an exponent
};

class RecordOutput {
 public:
  explicit RecordOutput(std::string& text) : text_(text) {}
  void byte(char b) { text_ += b; }
  void lineBreak(std::u32string_view) { text_ += "\r\n"; }

 private:
  std::string& text_;
};

class ShownOutput {
 public:
  explicit ShownOutput(QString& text) : text_(text) {}
  void byte(char b) { text_ += QChar(static_cast<char16_t>(unicodeOfByte(static_cast<unsigned char>(b)))); }
  // The widget's own line breaks stay as they are; CR LF, CR and NEL become
  // a newline.
  void lineBreak(std::u32string_view original) {
    const char32_t c = original.front();
    const bool own = c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    text_ += own ? QChar(static_cast<char16_t>(c)) : QChar(u'\n');
  }

 private:
  QString& text_;
};

}  // namespace

QString toQString(std::string_view cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1252[i]);
    const char32_t c = unicodeOfByte(byte);
    if (byte == '\r') {
      if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
      out += QChar(u'\n');
    } else if (byte == '\n' || !isLeftOut(c)) {
      out += QChar(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string fromQString(QStringView text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  RecordOutput output(out);
  Conversion<RecordOutput>(output).run(text);
  return out;
}

QString shownAsRecorded(QStringView text) {
  QString out;
  out.reserve(text.size());
  ShownOutput output(out);
  Conversion<ShownOutput>(output).run(text);
  return out;
}

QString plainTextOf(const QTextDocument& document) {
  QString text = document.toRawText();
  for (QChar& c : text) {
    switch (c.unicode()) {
      case 0xFDD0:  // the beginning and end of a frame
      case 0xFDD1:
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator: c = u'\n'; break;
      default: break;
    }
  }
  return text;
}

}  // namespace answerbook
