#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

class QTextDocument;

namespace answerbook {

// The window's edge between the program's Windows-1252 texts and Qt's
// Unicode ones. A line break is CR LF in the program and a newline in the
// widget. The control characters that a box leaves out when they are typed
// (see fromQString) are not shown either: a notes file full of NUL bytes
// shows as nothing, at once, rather than as a page of boxes Qt must lay out.
QString toQString(std::string_view cp1252);

// What a student typed or pasted, in the code page: the one conversion of
// ui/text_conversion.h, with Qt's Unicode character data.
std::string fromQString(QStringView text);

// The same conversion, given back as the widget shows it: what a box holds
// once the student's text is put the way it will be recorded. Line breaks
// stay line breaks of the widget. Text that is already shown that way comes
// back unchanged.
QString shownAsRecorded(QStringView text);

// The same for a box that holds one line (ui/text_conversion.h,
// OneLineOutput): every line break a blank, CR LF one blank.
QString shownAsOneLine(QStringView text);

// The text of a document as the boxes hold it: a newline between paragraphs
// and for a line separator, the no-break space kept (QTextDocument's own
// toPlainText makes it a blank).
QString plainTextOf(const QTextDocument& document);

}  // namespace answerbook
