#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace answerbook {

// Where the student types, pastes or drops text, and where an input method
// commits it, the boxes put it at once the way it will be recorded (see
// shownAsRecorded()): the student sees "<=" where a less-or-equal sign was
// pasted and can put it right before recording.

// The longest word that the large boxes break off at word boundaries.
inline constexpr int kLongestWord = 1000;

// For the input boxes and the small boxes: keeps their text one line and as
// it will be recorded (shownAsOneLine()), the cursor where it was in the text.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// The input boxes' fields and the small boxes: one line, as it will be
// recorded (OneLineValidator). Tab or Shift+Tab into one selects its text,
// as in any line edit, but only once the focus has reached it: a screen
// reader then reads the field once, with its whole text selected. (Qt
// selects it while the focus moves, which a screen reader hears first as a
// selection of its own, before the field.) Screen readers read it through
// OneLineBoxAccessible.
class OneLineBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit OneLineBox(QWidget* parent = nullptr);
  OneLineBox(const QString& text, QWidget* parent);

  // Where the character at `offset` is drawn, in the box's coordinates;
  // empty outside the text.
  QRect characterRect(int offset) const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

// The two large boxes. What arrives from the keyboard, an input method, the
// clipboard or a drop is converted as one edit with it: a single undo takes
// both back, and the cursor stays behind what arrived.
//
// Lines break at word boundaries, as long as the box holds no word longer
// than kLongestWord characters; with one, every line breaks where the box
// ends, until the box is emptied or its whole text is replaced. Qt looks
// for a word boundary in all the rest of a word for each line that it breaks
// off it: a pasted megabyte without a blank would hold the window for
// minutes. Such a word looks the same either way, since no line can hold it.
class LargeTextBox : public QPlainTextEdit {
 public:
  explicit LargeTextBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Runs the widget's own handling of what arrives, then converts it.
  template <typename Receive>
  void receive(Receive&& base);
  void noteArrival(int position, int removed, int added);
  void settle();
  void fitWrapModeTo(int position, int added);

  int receiving_ = 0;     // depth of receive() calls under way
  int arrivedFrom_ = -1;  // where the text that arrived begins, -1 when none did
  int arrivedTo_ = -1;    // and where it ends
};

}  // namespace answerbook
