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

// The one conversion of what a student typed or pasted into the code page.
// Nothing a reader needs is lost:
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
std::string fromQString(QStringView text);

// The same conversion, given back as the widget shows it: what a box holds
// once the student's text is put the way it will be recorded. Line breaks
// stay line breaks of the widget. Text that is already shown that way comes
// back unchanged.
QString shownAsRecorded(QStringView text);

// The text of a document as the boxes hold it: a newline between paragraphs
// and for a line separator, the no-break space kept (QTextDocument's own
// toPlainText makes it a blank).
QString plainTextOf(const QTextDocument& document);

}  // namespace answerbook
