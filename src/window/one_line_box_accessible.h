#pragma once

#include <QAccessibleWidget>

namespace answerbook {

class OneLineBox;

// What screen readers read of a OneLineBox: an editable text, named like
// any widget (its accessible name, or the label it is the buddy of), whose
// text, selection and caret they read and set. It answers as Qt's own line
// edit does, but for two answers of Qt 6.4 that screen readers trip over:
// - the attributes of the text: one run over the whole text, where Qt gives
//   an empty run at each offset, from which Orca reads the text without its
//   last character;
// - the word, sentence or character at, before or after an offset: Qt looks
//   for the end of the last one for ever, which holds the whole program.
//   Here the word at the end of the text is the last word, as the large
//   boxes give it.
class OneLineBoxAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
 public:
  explicit OneLineBoxAccessible(OneLineBox* box);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // QAccessibleEditableTextInterface: what another program puts in is
  // converted as typed text is.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  OneLineBox* box() const;
};

}  // namespace answerbook
