#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "window/accessibility.h"
#include "window/text_entry.h"

namespace answerbook {
namespace {

QAccessibleTextInterface* textOf(OneLineBox& box) {
  installAccessibleInterfaces();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
  return accessible != nullptr ? accessible->textInterface() : nullptr;
}

struct Piece {
  QString text;
  int start;
  int end;
};

bool operator==(const Piece& a, const Piece& b) { return a.text == b.text && a.start == b.start && a.end == b.end; }

void PrintTo(const Piece& p, std::ostream* out) {
  *out << '"' << p.text.toStdString() << "\" " << p.start << '-' << p.end;
}

// The word, character, sentence or line at, before and after an offset, as
// screen readers ask for them when the student moves through a field. At
// the end of the text Qt 6.4's own answer never comes: the program hangs.
TEST(OneLineBox, GivesTheTextAroundEveryOffsetAndAnswersAtTheEnd) {
  OneLineBox box(QStringLiteral("Ada Byron King"), nullptr);
  QAccessibleTextInterface* text = textOf(box);
  ASSERT_NE(text, nullptr);
  enum Where { At, Before, After };
  const struct {
    Where where;
    int offset;
    QAccessible::TextBoundaryType boundary;
    Piece expected;
  } cases[] = {
      {At, 0, QAccessible::WordBoundary, {"Ada", 0, 3}},
      {At, 3, QAccessible::WordBoundary, {" ", 3, 4}},
      {At, 12, QAccessible::WordBoundary, {"King", 10, 14}},
      {At, 14, QAccessible::WordBoundary, {"King", 10, 14}},
      {At, 14, QAccessible::SentenceBoundary, {"Ada Byron King", 0, 14}},
      {At, 13, QAccessible::CharBoundary, {"g", 13, 14}},
      {At, 14, QAccessible::CharBoundary, {"", -1, -1}},
      {At, 5, QAccessible::LineBoundary, {"Ada Byron King", 0, 14}},
      {At, 15, QAccessible::WordBoundary, {"", -1, -1}},
      {Before, 10, QAccessible::WordBoundary, {" ", 9, 10}},
      {Before, 14, QAccessible::WordBoundary, {"King", 10, 14}},
      {Before, 14, QAccessible::CharBoundary, {"g", 13, 14}},
      {Before, 0, QAccessible::WordBoundary, {"", -1, -1}},
      {After, 0, QAccessible::WordBoundary, {" ", 3, 4}},
      {After, 5, QAccessible::WordBoundary, {" ", 9, 10}},
      {After, 10, QAccessible::WordBoundary, {"", 14, 14}},
      {After, 13, QAccessible::CharBoundary, {"", 14, 14}},
      {After, 14, QAccessible::WordBoundary, {"", -1, -1}},
  };
  for (const auto& c : cases) {
    Piece got{{}, -2, -2};
    switch (c.where) {
      case At:
        got.text = text->textAtOffset(c.offset, c.boundary, &got.start, &got.end);
        break;
      case Before:
        got.text = text->textBeforeOffset(c.offset, c.boundary, &got.start, &got.end);
        break;
      case After:
        got.text = text->textAfterOffset(c.offset, c.boundary, &got.start, &got.end);
        break;
    }
    EXPECT_EQ(got, c.expected) << "where " << c.where << ", offset " << c.offset << ", boundary " << c.boundary;
  }
}

// The attributes are one run over the whole text: from a run at each offset
// alone, Orca reads the field without its last letter.
TEST(OneLineBox, HasOneRunOfAttributesOverItsWholeText) {
  for (const QString& content : {QStringLiteral("Ada Byron King"), QString()}) {
    OneLineBox box(content, nullptr);
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    for (int offset = 0; offset <= content.size(); ++offset) {
      int start = -2;
      int end = -2;
      EXPECT_EQ(text->attributes(offset, &start, &end), QString());
      EXPECT_EQ(start, 0) << offset;
      EXPECT_EQ(end, content.size()) << offset;
    }
  }
}

// What another program puts into the field through assistive technology
// is taken as what is typed: one line, in the code page.
TEST(OneLineBox, TakesTextFromAssistiveTechnologyAsTyped) {
  OneLineBox box(QStringLiteral("a b"), nullptr);
  installAccessibleInterfaces();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
  QAccessibleEditableTextInterface* edit = accessible->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  edit->insertText(1, QStringLiteral(" \u2264"));
  EXPECT_EQ(box.text(), "a <= b");
  edit->replaceText(0, 1, QStringLiteral("x\ny"));
  EXPECT_EQ(box.text(), "x y <= b");
  edit->deleteText(1, 3);
  EXPECT_EQ(box.text(), "x <= b");
  accessible->setText(QAccessible::Value, QStringLiteral("\u03c0\u2192"));
  EXPECT_EQ(box.text(), "pi->");
  EXPECT_EQ(accessible->text(QAccessible::Value), "pi->");
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_TRUE(accessible->state().editable);

  QAccessibleTextInterface* text = accessible->textInterface();
  text->setSelection(0, 2, 4);
  EXPECT_EQ(box.selectedText(), "->");
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(2, 4));
  EXPECT_EQ(text->selectionCount(), 1);
  text->removeSelection(0);
  EXPECT_EQ(text->selectionCount(), 0);
}

// Coming back to a field with Shift+Tab selects its whole text, as in any
// field, but only once the focus is there: a screen reader hears of the
// focus first and reads the field once. Selected while the focus moves, as
// Qt's own line edit does it, the field is read twice, first as a selection.
TEST(OneLineBox, ComingBackSelectsTheTextOnceTheFocusIsThere) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new OneLineBox(QStringLiteral("Ada Byron King"), &window);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  layout->addWidget(field);
  layout->addWidget(ok);
  window.show();
  QApplication::setActiveWindow(&window);
  ok->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(ok->hasFocus());

  field->setFocus(Qt::BacktabFocusReason);
  const bool selectedWithTheFocus = field->hasSelectedText();
  QApplication::processEvents();

  EXPECT_FALSE(selectedWithTheFocus);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->selectedText(), "Ada Byron King");

  // A click, or the program, puts the focus there without selecting.
  ok->setFocus(Qt::TabFocusReason);
  field->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(field->hasSelectedText());
}

}  // namespace
}  // namespace answerbook
