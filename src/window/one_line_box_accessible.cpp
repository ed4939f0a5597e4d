/*
 * Answers screen readers for a OneLineBox by forwarding every text, selection, caret and edit
 * request to the box itself, so the widget stays the single holder of state. Character, word and
 * sentence queries go through a QTextBoundaryFinder built afresh on the box's current text for
 * each call. Two helpers walk that finder to item edges: one backwards to an edge at or before an
 * offset, one forwards to the next edge or the text's end. Results with no item set both offsets
 * to -1 and return an empty string.
 */
#include "window/one_line_box_accessible.h"

#include <QTextBoundaryFinder>

#include "window/text_entry.h"

namespace answerbook {
namespace {

using Finder = QTextBoundaryFinder;

// Where the boundary finder stands is where an item (a character, a word, a
// sentence, or the blanks between them) begins or ends.
bool atItemEdge(const Finder& finder) {
  // Boundaries that carry neither reason, or no boundary at all, do not count as edges.
  return (finder.boundaryReasons() & (Finder::StartOfItem | Finder::EndOfItem)) != 0;
}

// The nearest item edge at or before `position`; 0 at the start of the text.
int edgeAtOrBefore(Finder& finder, int position) {
  finder.setPosition(position);
  while (!atItemEdge(finder)) {
    // Reaching the start, or finding no earlier boundary (-1), both give 0.
    if (finder.toPreviousBoundary() <= 0) return 0;
  }
  return static_cast<int>(finder.position());
}

// The nearest item edge after `position`; the end of the text past the last.
// (Past the end the finder answers -1, which Qt 6.4 takes for a boundary
// before the end, and asks again, for ever.)
int edgeAfter(Finder& finder, int position, int length) {
  finder.setPosition(position);
  for (;;) {
    const qsizetype next = finder.toNextBoundary();
    // Example, words in "ab cd" (length 5) from 3: the next boundary is 5, which is not below
    // length, so 5 is returned.
    if (next < 0 || next >= length) return length;
    if (atItemEdge(finder)) return static_cast<int>(next);
  }
}

// The finder's kind of item for a boundary type; false for lines and the
// rest, which in one line are the whole text.
bool finderType(QAccessible::TextBoundaryType boundary, Finder::BoundaryType* type) {
  switch (boundary) {
    case QAccessible::CharBoundary:
      *type = Finder::Grapheme;
      return true;
    case QAccessible::WordBoundary:
      *type = Finder::Word;
      return true;
    case QAccessible::SentenceBoundary:
      *type = Finder::Sentence;
      return true;
    // Line, paragraph and the like: callers treat these as the whole text or as nothing.
    default:
      return false;
  }
}

QString nothing(int* startOffset, int* endOffset) {
  *startOffset = *endOffset = -1;
  return {};
}

}  // namespace

// Reported with the EditableText role; the text interfaces below are reached through
// interface_cast.
OneLineBoxAccessible::OneLineBoxAccessible(OneLineBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

OneLineBox* OneLineBoxAccessible::box() const { return static_cast<OneLineBox*>(widget()); }

void* OneLineBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The static_casts yield the address of each interface's base subobject, which differs from this
  // under multiple inheritance.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString OneLineBoxAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return box()->text();
  return QAccessibleWidget::text(t);
}

void OneLineBoxAccessible::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value) {
    QAccessibleWidget::setText(t, text);
    return;
  }
  box()->setText(text);
}

QAccessible::State OneLineBoxAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  // Read-only and editable are reported as exclusive states.
  if (box()->isReadOnly()) {
    s.readOnly = true;
  } else {
    s.editable = true;
  }
  s.selectableText = true;
  return s;
}

void OneLineBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // The box has at most one selection, index 0; anything else reads as 0..0.
  if (selectionIndex != 0 || !box()->hasSelectedText()) return;
  *startOffset = box()->selectionStart();
  *endOffset = box()->selectionEnd();
}

int OneLineBoxAccessible::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

void OneLineBoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void OneLineBoxAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) box()->deselect();
}

void OneLineBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // The accessibility end offset becomes the box's start-plus-length form.
  box()->setSelection(startOffset, endOffset - startOffset);
}

int OneLineBoxAccessible::cursorPosition() const { return box()->cursorPosition(); }

void OneLineBoxAccessible::setCursorPosition(int position) { box()->setCursorPosition(position); }

QString OneLineBoxAccessible::text(int startOffset, int endOffset) const {
  // A reversed range gives an empty string.
  if (startOffset > endOffset) return {};
  return box()->text().mid(startOffset, endOffset - startOffset);
}

QString OneLineBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
  const QString text = box()->text();
  const int length = static_cast<int>(text.size());
  // An offset of -2 is read as the caret position.
  if (offset == -2) offset = cursorPosition();
  // An offset equal to the length is allowed: it names the end of the text.
  if (text.isEmpty() || offset < 0 || offset > length) return nothing(startOffset, endOffset);
  Finder::BoundaryType type;
  if (!finderType(boundaryType, &type)) {
    *startOffset = 0;
    *endOffset = length;
    // For boundaries the finder lacks, the item is the whole line.
    return text;
  }
  if (offset == length) {
    // No character at the end; the word or sentence there is the last one.
    if (type == Finder::Grapheme) return nothing(startOffset, endOffset);
    // Example: "ab cd" at offset 5 with Word becomes offset 4, giving "cd" from 3 to 5.
    offset = length - 1;
  }
  // Example, "ab cd" at offset 1 with Word: no edge at 1, so the start falls back to 0, and the
  // next edge after it is 2, giving "ab".
  Finder finder(type, text);
  *startOffset = edgeAtOrBefore(finder, offset);
  *endOffset = edgeAfter(finder, *startOffset, length);
  return text.mid(*startOffset, *endOffset - *startOffset);
}

QString OneLineBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
  const QString text = box()->text();
  const int length = static_cast<int>(text.size());
  if (offset == -2) offset = cursorPosition();
  Finder::BoundaryType type;
  // Nothing lies before offset 0, and unsupported boundary types give nothing here.
  if (text.isEmpty() || offset <= 0 || offset > length || !finderType(boundaryType, &type)) {
    return nothing(startOffset, endOffset);
  }
  Finder finder(type, text);
  *endOffset = edgeAtOrBefore(finder, offset);
  *startOffset = *endOffset > 0 ? edgeAtOrBefore(finder, *endOffset - 1) : 0;
  return text.mid(*startOffset, *endOffset - *startOffset);
}

QString OneLineBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
  const QString text = box()->text();
  const int length = static_cast<int>(text.size());
  if (offset == -2) offset = cursorPosition();
  Finder::BoundaryType type;
  // From the last character onwards there is no following item.
  if (text.isEmpty() || offset < 0 || offset >= length || !finderType(boundaryType, &type)) {
    return nothing(startOffset, endOffset);
  }
  Finder finder(type, text);
  *startOffset = edgeAfter(finder, offset, length);
  *endOffset = edgeAfter(finder, *startOffset, length);
  return text.mid(*startOffset, *endOffset - *startOffset);
}

int OneLineBoxAccessible::characterCount() const { return static_cast<int>(box()->text().size()); }

QRect OneLineBoxAccessible::characterRect(int offset) const {
  const QRect inBox = box()->characterRect(offset);
  // Offsets the box gives no rectangle for stay empty rather than becoming a point in screen
  // coordinates.
  if (inBox.isEmpty()) return {};
  return {box()->mapToGlobal(inBox.topLeft()), inBox.size()};
}

int OneLineBoxAccessible::offsetAtPoint(const QPoint& point) const {
  // The point arrives in screen coordinates and is mapped into the box's own before lookup.
  return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void OneLineBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // The box scrolls to show its cursor: to the end first, then the start.
  box()->setCursorPosition(endIndex);
  box()->setCursorPosition(startIndex);
}

QString OneLineBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  (void)offset;
  // No attributes, the same over the whole text.
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void OneLineBoxAccessible::deleteText(int startOffset, int endOffset) {
  // Edits rebuild the whole text and set it again, so they pass through the box's setText as the
  // Value setter does.
  box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void OneLineBoxAccessible::insertText(int offset, const QString& text) {
  box()->setText(box()->text().insert(offset, text));
}

void OneLineBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

}  // namespace answerbook
