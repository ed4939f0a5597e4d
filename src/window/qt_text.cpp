/*
 * Converts text between the program's Windows-1252 bytes and Qt strings. Incoming bytes map one by
 * one to Unicode. Outgoing text goes through the shared typed-text conversion with Qt's character
 * data. ShownOutput lets that same conversion write back into a QString, which gives the text as
 * it will be recorded.
 */
#include "window/qt_text.h"

#include <QTextDocument>
#include <optional>
#include <string_view>

#include "platform/codepage.h"
#include "ui/text_conversion.h"
#include "window/qt_unicode.h"

namespace answerbook {
namespace {

// A conversion sink that turns each code-page byte it receives back into its Unicode character, so
// the widget shows exactly what would be recorded.
class ShownOutput {
 public:
  explicit ShownOutput(QString& text) : text_(text) {}
  void byte(char b) { text_ += QChar(static_cast<char16_t>(unicodeOfByte(static_cast<unsigned char>(b)))); }
  // The widget's own line breaks stay as they are; CR LF, CR and NEL become
  // a newline.
  void lineBreak(std::u32string_view original) {
    // Only the first character of a break decides, so CR LF starts with CR and becomes a single
    // newline.
    const char32_t c = original.front();
    const bool own = c == u'\n' || c == typed_text::kLineSeparator || c == typed_text::kParagraphSeparator;
    text_ += own ? QChar(static_cast<char16_t>(c)) : QChar(u'\n');
  }

 private:
  QString& text_;
};

std::u16string_view utf16Of(QStringView text) { return {text.utf16(), static_cast<std::size_t>(text.size())}; }

}  // namespace

QString toQString(std::string_view cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1252[i]);
    const char32_t c = unicodeOfByte(byte);
    // CR LF and a lone CR each become one newline; the index skips the LF of a pair, so "a\r\nb"
    // gives "a\nb".
    if (byte == '\r') {
      if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
      out += QChar(u'\n');
    } else if (byte == '\n' || !typed_text::isLeftOut(c)) {
      out += QChar(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string fromQString(QStringView text) { return toCodePage(utf16Of(text), qtUnicode()); }

QString shownAsRecorded(QStringView text) {
  QString out;
  out.reserve(text.size());
  ShownOutput output(out);
  Conversion<ShownOutput, QtUnicode>(output, qtUnicode()).run(utf16Of(text));
  return out;
}

QString shownAsOneLine(QStringView text) {
  QString out;
  out.reserve(text.size());
  ShownOutput shown(out);
  OneLineOutput<ShownOutput> output(shown);
  Conversion<OneLineOutput<ShownOutput>, QtUnicode>(output, qtUnicode()).run(utf16Of(text));
  return out;
}

QString plainTextOf(const QTextDocument& document) {
  QString text = document.toRawText();
  for (QChar& c : text) {
    switch (c.unicode()) {
      // A frame's boundary marks count as paragraph breaks, so the text between frames stays on
      // separate lines.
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
