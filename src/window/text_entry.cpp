#include "window/text_entry.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "window/qt_text.h"

namespace answerbook {
namespace {

// How far before the text that arrived its conversion looks: far enough for
// an exponent written after a caret that a superscript continues, and for
// the letter a combining mark belongs to.
constexpr int kContext = 64;

// Whether a word of more than kLongestWord characters in the text overlaps
// its characters from `from` to `to`: a run of characters between which Qt
// finds no place to break a line at a blank. (Control characters never stay
// in a box; those up to the blank all count as blanks.)
bool holdsLongWord(QStringView text, qsizetype from, qsizetype to) {
  const char16_t* c = text.utf16() + std::max<qsizetype>(0, from - kLongestWord);
  const char16_t* const end = text.utf16() + std::min(text.size(), to + kLongestWord);
  int run = 0;
  for (; c < end; ++c) {
    const bool blank = *c <= u' ' || *c == QChar::LineSeparator || *c == QChar::ParagraphSeparator;
    run = blank ? 0 : run + 1;
    if (run > kLongestWord) return true;
  }
  return false;
}

// The same for the document's characters from `from` to `to`; only the
// words around them are looked at. A large part is read from the document's
// text at once, which costs a quarter of taking it out piece by piece.
bool holdsLongWord(QTextDocument& document, int from, int to) {
  if (to - from > 64 * 1024) return holdsLongWord(document.toRawText(), from, to);
  const int last = document.characterCount() - 1;  // the closing paragraph mark is not text
  const int start = std::max(0, from - kLongestWord);
  QTextCursor around(&document);
  around.setPosition(start);
  around.setPosition(std::min(last, to + kLongestWord), QTextCursor::KeepAnchor);
  return holdsLongWord(around.selectedText(), from - start, to - start);
}

}  // namespace

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
  const QString shown = shownAsOneLine(input);
  if (shown != input) {
    pos = std::min(static_cast<int>(shownAsOneLine(input.left(pos)).size()), static_cast<int>(shown.size()));
    input = shown;
  }
  return Acceptable;
}

OneLineBox::OneLineBox(QWidget* parent) : OneLineBox(QString(), parent) {}

OneLineBox::OneLineBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  setValidator(new OneLineValidator(this));
}

QRect OneLineBox::characterRect(int offset) const {
  const QString shown = displayText();
  if (offset < 0 || offset >= shown.size()) return {};
  // From the cursor, which the box places, by the widths of the characters
  // between them: one line, drawn left to right.
  const QFontMetrics metrics(font());
  const QRect cursor = cursorRect();
  const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                metrics.horizontalAdvance(shown.left(cursorPosition()));
  return {x, cursor.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height()};
}

void OneLineBox::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
    QLineEdit::focusInEvent(event);
    return;
  }
  // The box takes the focus as from a program, which selects nothing, and
  // selects its text when the focus has been announced (after this event).
  QFocusEvent focusOnly(event->type(), Qt::OtherFocusReason);
  QLineEdit::focusInEvent(&focusOnly);
  QMetaObject::invokeMethod(
      this, [this] {
        if (hasFocus() && !hasSelectedText()) selectAll();
      },
      Qt::QueuedConnection);
}

LargeTextBox::LargeTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
    fitWrapModeTo(position, added);
    noteArrival(position, removed, added);
  });
}

// Before the box lays out what changed.
void LargeTextBox::fitWrapModeTo(int position, int added) {
  QTextDocument* doc = document();
  const int length = doc->characterCount() - 1;  // the closing paragraph mark is not text
  const bool wholeText = position == 0 && added >= length;
  if (wordWrapMode() == QTextOption::WrapAnywhere && !wholeText && length > 0) return;
  const bool anywhere = holdsLongWord(*doc, position, position + added);
  setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void LargeTextBox::keyPressEvent(QKeyEvent* event) {
  receive([&] { QPlainTextEdit::keyPressEvent(event); });
}

void LargeTextBox::inputMethodEvent(QInputMethodEvent* event) {
  // The composition is not in the document until it is committed.
  receive([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void LargeTextBox::insertFromMimeData(const QMimeData* source) {
  receive([&] {
    if (isReadOnly() || source == nullptr || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    // Plain text straight into the document: Qt's own way makes a document
    // of it first and then copies that one paragraph at a time, which for
    // the 300,000 lines of a pasted 20 MB takes twice as long.
    const QString text = source->text();
    // A long word breaks anywhere from its first layout on.
    if (holdsLongWord(text, 0, text.size())) setWordWrapMode(QTextOption::WrapAnywhere);
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
  });
}

template <typename Receive>
void LargeTextBox::receive(Receive&& base) {
  ++receiving_;
  base();
  --receiving_;
  if (receiving_ == 0) settle();
}

// Only what is added can need converting: the rest of the box already
// reads as it will be recorded, and whatever is put together from such
// text still does.
void LargeTextBox::noteArrival(int position, int removed, int added) {
  if (receiving_ == 0 || added == 0) return;
  if (arrivedFrom_ < 0) {
    arrivedFrom_ = position;
    arrivedTo_ = position + added;
    return;
  }
  // Text already noted behind the change moves with it.
  if (arrivedTo_ > position) arrivedTo_ = std::max(arrivedTo_ - removed + added, position + added);
  arrivedFrom_ = std::min(arrivedFrom_, position);
  arrivedTo_ = std::max(arrivedTo_, position + added);
}

void LargeTextBox::settle() {
  if (arrivedFrom_ < 0) return;
  QTextDocument* doc = document();
  const int last = doc->characterCount() - 1;  // the document's closing paragraph mark is not text
  const int to = std::min(arrivedTo_, last);
  // With the context before it, within its paragraph.
  const int from = std::min(arrivedFrom_, to);
  const int start = std::max(doc->findBlock(from).position(), from - kContext);
  arrivedFrom_ = arrivedTo_ = -1;

  QTextCursor cursor(doc);
  cursor.setPosition(start);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  const QString arrived = cursor.selectedText();
  const QString shown = shownAsRecorded(arrived);
  if (shown == arrived) return;

  // Only the characters that differ are replaced.
  qsizetype head = 0;
  while (head < arrived.size() && head < shown.size() && arrived[head] == shown[head]) ++head;
  qsizetype tail = 0;
  while (tail < arrived.size() - head && tail < shown.size() - head &&
         arrived[arrived.size() - 1 - tail] == shown[shown.size() - 1 - tail]) {
    ++tail;
  }
  cursor.setPosition(start + static_cast<int>(head));
  cursor.setPosition(start + static_cast<int>(arrived.size() - tail), QTextCursor::KeepAnchor);
  // One edit with what arrived: a single undo takes both back.
  cursor.joinPreviousEditBlock();
  const QString replacement = shown.mid(head, shown.size() - head - tail);
  if (replacement.isEmpty()) {
    cursor.removeSelectedText();
  } else {
    cursor.insertText(replacement);
  }
  cursor.endEditBlock();
}

}  // namespace answerbook
