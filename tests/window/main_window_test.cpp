/*
 * Checks MainWindow against the kForm1Controls table: each control's type, caption, place
 * converted from twips, font and scroll bars, as well as the tab order, the accessible names and
 * labels, the stopped timer, the text conversion of Controls, the stacking of overlapping labels,
 * long pastes and closing. SetUp stops the test unless the screen is at 96 dpi, because the
 * twips-to-pixels conversion only holds there. The tests that need focus or hit testing show the
 * window first.
 */
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>

#include "support/run_builder.h"
#include "ui/form1_layout.h"
#include "window/picture_box_widget.h"
#include "window/qt_text.h"

namespace answerbook {
namespace {

using testing::ExpectedControl;
using testing::kForm1Controls;
using testing::Kind;

// At 96 dpi a pixel is 15 twips.
QRect twipsRect(const ExpectedControl& c) {
  // Rounds to the nearest pixel: 1215 twips gives 81 px, 1220 gives 81.33 and so 81, and 1223
  // gives 81.53 and so 82.
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  return QRect(px(c.left), px(c.top), px(c.width), px(c.height));
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(window.logicalDpiX(), 96) << "the table's pixels hold at 96 dpi"; }
  MainWindow window;
};

TEST_F(MainWindowTest, IsForm1WithItsClientArea) {
  EXPECT_EQ(window.objectName(), "cmd_pend_exp");
  EXPECT_EQ(window.windowTitle(), "Form1");
  // The size checked is the widget's own size, without the window frame.
  EXPECT_EQ(window.size(), QSize(725, 573));
}

TEST_F(MainWindowTest, EveryControlHasItsKindCaptionAndPlace) {
  for (const ExpectedControl& layout : kForm1Controls) {
    SCOPED_TRACE(layout.name);
    QWidget* w = window.control(layout.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), layout.name);
    // Each control must be a direct child of the window, placed exactly where the table's twips
    // say.
    EXPECT_EQ(w->parentWidget(), &window);
    EXPECT_EQ(w->geometry(), twipsRect(layout));
    const QString caption = QString::fromUtf8(layout.caption);
    switch (layout.kind) {
      case Kind::Button:
        ASSERT_NE(qobject_cast<QPushButton*>(w), nullptr);
        EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), caption);
        // No button is the default one.
        EXPECT_FALSE(qobject_cast<QPushButton*>(w)->isDefault());
        break;
      case Kind::LargeTextBox: {
        auto* edit = qobject_cast<QPlainTextEdit*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), caption);
        // Large boxes keep their vertical scroll bar at all times and use 9.75 pt Arial, normal
        // weight, with no italic, underline or strike-out.
        EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(edit->font().family(), "Arial");
        EXPECT_DOUBLE_EQ(edit->font().pointSizeF(), 9.75);
        EXPECT_EQ(edit->font().weight(), QFont::Normal);
        EXPECT_FALSE(edit->font().italic() || edit->font().underline() || edit->font().strikeOut());
        break;
      }
      case Kind::SmallTextBox:
        ASSERT_NE(qobject_cast<QLineEdit*>(w), nullptr);
        EXPECT_EQ(qobject_cast<QLineEdit*>(w)->text(), caption);
        break;
      case Kind::Label:
        ASSERT_NE(qobject_cast<QLabel*>(w), nullptr);
        EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), caption);
        break;
      case Kind::PictureBox:
        ASSERT_NE(qobject_cast<PictureBoxWidget*>(w), nullptr);
        EXPECT_TRUE(qobject_cast<PictureBoxWidget*>(w)->picture().empty());
        // A picture box starts with no picture, and its rendering is white, as sampled at (5, 5).
        EXPECT_EQ(qobject_cast<PictureBoxWidget*>(w)->rendering().pixel(5, 5), qRgb(255, 255, 255));
        break;
      case Kind::ListBox:
        ASSERT_NE(qobject_cast<QListWidget*>(w), nullptr);
        EXPECT_EQ(qobject_cast<QListWidget*>(w)->count(), 0);
        break;
    }
  }
  // With exactly 29 direct child widgets, a widget added outside the table's controls makes this
  // count fail.
  EXPECT_EQ(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 29);
}

TEST_F(MainWindowTest, TabWalksTheControlsInTableOrderFromTheQuestionBox) {
  window.show();
  QApplication::setActiveWindow(&window);
  // The focus starts in the question box, the first control in the table order.
  ASSERT_EQ(QApplication::focusWidget(), window.control("txt_question"));

  std::vector<QWidget*> expected;
  for (const ExpectedControl& layout : kForm1Controls) {
    // Labels take no focus, so the expected tab order holds only the table's other controls.
    if (layout.kind != Kind::Label) expected.push_back(window.control(layout.name));
  }
  QWidget* w = expected.front();
  for (std::size_t i = 1; i < expected.size(); ++i) {
    w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus || w->parentWidget() != &window) w = w->nextInFocusChain();
    EXPECT_EQ(w, expected[i]) << w->objectName().toStdString() << " where "
                              << expected[i]->objectName().toStdString() << " belongs";
  }
  window.hide();
}

// What a screen reader says for each control: the caption, or for the
// controls whose caption says nothing, a name of their own. The small boxes
// are named after the labels beside them, which label them for assistive
// technology too.
TEST_F(MainWindowTest, AssistiveTechnologyKnowsEveryControlByName) {
  const std::map<std::string, QString> ownNames = {
      {"txt_question", "question box"},          {"txt_answer", "answer box"},
      {"txt_paragraph_goback", "# sentences previous"},
      {"txt_parameter(0)", "Parameter 1"},       {"txt_parameter(1)", "Parameter 2"},
      {"txt_parameter(2)", "Parameter 3"},       {"txt_parameter(3)", "Parameter 4"},
      {"Picture1", "picture 1"},                 {"Picture2", "picture 2"},
      {"List1", "list"},
  };
  for (const ExpectedControl& layout : kForm1Controls) {
    SCOPED_TRACE(layout.name);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(window.control(layout.name));
    ASSERT_NE(control, nullptr);
    const auto own = ownNames.find(layout.name);
    // A control with no entry in ownNames is named by its caption from the table.
    EXPECT_EQ(control->text(QAccessible::Name),
              own != ownNames.end() ? own->second : QString::fromUtf8(layout.caption));
  }

  const std::pair<const char*, const char*> labelled[] = {
      {"lbl_paragraph_goback", "txt_paragraph_goback"}, {"lbl_parameter(0)", "txt_parameter(0)"},
      {"lbl_parameter(1)", "txt_parameter(1)"},         {"lbl_parameter(2)", "txt_parameter(2)"},
      {"lbl_parameter(3)", "txt_parameter(3)"},
  };
  for (const auto& [label, box] : labelled) {
    SCOPED_TRACE(box);
    // Each small box has exactly one Label relation, and it points to the label beside it.
    const auto labels = QAccessible::queryAccessibleInterface(window.control(box))->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), window.control(label));
  }
}

TEST_F(MainWindowTest, TheTimerIsReadyButStopped) {
  EXPECT_EQ(window.timer().objectName(), "tmr_pend_exp");
  EXPECT_EQ(window.timer().interval(), 15);
  EXPECT_FALSE(window.timer().isActive());
}

TEST_F(MainWindowTest, TheTextBoxesConvertAtTheirEdge) {
  Controls controls = window.controls();
  // The Controls side speaks the code page's bytes: "\r\n" shows as "\n" and byte 0x80 as the euro
  // sign, and text() gives back the same bytes.
  controls.txt_answer.setText("line one\r\n\r\nline \x80");
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(window.control("txt_answer"))->toPlainText(),
            QString::fromUtf8("line one\n\nline \u20ac"));
  EXPECT_EQ(controls.txt_answer.text(), "line one\r\n\r\nline \x80");
}

// "# sentences previous" reaches into the small box beside it; a click on
// that strip is the box's. Every label lies beneath what it overlaps.
TEST_F(MainWindowTest, AClickWhereALabelOverlapsABoxReachesTheBox) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* box = window.control("txt_paragraph_goback");
  const QRect label = window.control("lbl_paragraph_goback")->geometry();
  ASSERT_TRUE(label.contains(box->geometry().topLeft())) << "the label overlaps the box's left edge";
  // The click lands one pixel inside the box's left edge, where the label overlaps it, and the
  // focus must end up in the box, not the label.
  const QPoint leftEdge(box->geometry().left() + 1, box->geometry().center().y());
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, leftEdge);
  EXPECT_EQ(QApplication::focusWidget(), box);

  for (const ExpectedControl& layout : kForm1Controls) {
    if (layout.kind != Kind::Label) continue;
    for (const ExpectedControl& other : kForm1Controls) {
      if (other.kind == Kind::Label) continue;
      const QRect overlap = window.control(layout.name)->geometry() & window.control(other.name)->geometry();
      if (overlap.isEmpty()) continue;
      // For every overlapping pair of a label and another control, the widget at the centre of
      // their overlap must be the control, so each label lies beneath.
      EXPECT_EQ(window.childAt(overlap.center()), window.control(other.name))
          << layout.name << " over " << other.name;
    }
  }
}

// The small boxes have no maximum length: Qt's 32,767 characters would cut
// what the student pastes.
TEST_F(MainWindowTest, TheSmallBoxesTakeLongTexts) {
  const QString pasted(40000, u'7');
  for (const char* name : {"txt_paragraph_goback", "txt_parameter(0)", "txt_parameter(3)"}) {
    auto* box = qobject_cast<QLineEdit*>(window.control(name));
    box->selectAll();
    // 40,000 sevens and an "8" make 40,001 characters, more than the 32,767 that would otherwise
    // cut the text. selectAll makes the paste replace the current text, and the "78" at the end
    // shows the tail was kept.
    QGuiApplication::clipboard()->setText(pasted + "8");
    box->paste();
    EXPECT_EQ(box->text().size(), 40001) << name;
    EXPECT_TRUE(box->text().endsWith("78")) << name;
  }
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheForm) {
  testing::FakeRun run(testing::RunBuilder().window(window));
  run.loadExam();
  window.show();
  window.close();
  // Closing the window ends the run without showing any message.
  EXPECT_TRUE(run.ended());
  EXPECT_TRUE(run.world.dialogs.messages.empty());
}

}  // namespace
}  // namespace answerbook
