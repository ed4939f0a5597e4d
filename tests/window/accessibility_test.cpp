/*
 * Tests how the main window, its picture boxes, an input box's field and its buttons look to Qt's
 * accessibility layer and to the keyboard. The announcement test builds the expected words for
 * every byte from Qt's own white space and letter rules. The window tests read the accessible tree
 * directly, and KeysTest wires a FakeRun to a shown, active window so that key presses reach the
 * focused control. The last test walks the exam with Enter alone and checks the announcer's
 * message and its accessible name after each button.
 */
#include "window/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "support/run_builder.h"
#include "ui/announcements.h"
#include "window/main_window.h"
#include "window/picture_box_widget.h"
#include "window/qt_dialogs.h"
#include "window/qt_text.h"

namespace answerbook {
namespace {

// Returns Qt's interface for the object, which can be null, so the tests assert on it before use
// where that matters.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The words after a click are made of the code page's bytes: a line shown
// is said on one line, its white space as Qt knows white space, and the
// instructions that follow it come after a full stop where the line ends in
// a letter or digit as Qt knows them. Every byte, at the end of a line.
TEST(Announcements, ALineIsSaidWithTheBlanksAndLettersOfUnicode) {
  for (int b = 0; b < 256; ++b) {
    // Byte b stands both inside the line and as its last character. With b = '\t', "  a\tb\t"
    // simplifies to "a b", which ends in a letter and so is followed by ". ".
    const std::string line = std::string("  a") + static_cast<char>(b) + "b" + static_cast<char>(b);
    QString said = toQString(line).simplified();
    // A full stop only after a letter or digit. With b = '.', "a.b." ends in '.', so only a space
    // comes before the instructions.
    if (!said.isEmpty()) said += said.back().isLetterOrNumber() ? QStringLiteral(". ") : QStringLiteral(" ");
    said += QStringLiteral("The answer box shows the instructions again.");
    EventReport report;
    report.lineShown = line;
    report.instructionsBack = true;
    // Streaming b names the byte whose announcement differs from the one built with Qt's rules.
    EXPECT_EQ(announcementOf(report), fromQString(said)) << b;
  }
}

// The window and its picture boxes as assistive technology sees them.
TEST(Accessibility, TheWindowIsAWindowWithItsControlsAndThenItsAnnouncer) {
  MainWindow window;
  QAccessibleInterface* form = accessible(&window);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->role(), QAccessible::Window);
  EXPECT_EQ(form->text(QAccessible::Name), "Form1");
  // Thirty children: the form's 29 controls and, last, the announcer.
  ASSERT_EQ(form->childCount(), 30);
  // The one label that reaches over other controls lies beneath them all.
  EXPECT_EQ(form->child(0)->object(), window.control("lbl_paragraph_goback"));
  EXPECT_EQ(form->child(1)->object(), window.control("txt_question"));
  EXPECT_EQ(form->child(28)->object(), window.control("cmd_clear_answer_box"));

  // The announcer is a notification child of the form, found at index 29 from both directions. Its
  // name is empty and it is invisible until something is said.
  QAccessibleInterface* announcer = form->child(29);
  EXPECT_EQ(announcer->role(), QAccessible::Notification);
  EXPECT_EQ(announcer->parent(), form);
  EXPECT_EQ(form->indexOfChild(announcer), 29);
  EXPECT_EQ(announcer->text(QAccessible::Name), "");
  EXPECT_TRUE(announcer->state().invisible) << "nothing said yet";
}

TEST(Accessibility, ButtonsThatShareANameOrNeedTheirLabelAreDescribed) {
  MainWindow window;
  const std::pair<const char*, const char*> described[] = {
      {"cmd_Make_Paragraph_question", "above the question box"},
      {"cmd_Make_paragraph", "above the answer box"},
      {"cmd_next_picture", "click only if prompted"},
      {"cmdNextQuestion", ""},
  };
  for (const auto& [button, description] : described) {
    SCOPED_TRACE(button);
    EXPECT_EQ(accessible(window.control(button))->text(QAccessible::Description), description);
  }
  // The next picture button has exactly one Label relation, to the label telling the student to
  // click it only if prompted, while its name stays its own.
  const auto labels = accessible(window.control("cmd_next_picture"))->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->object(), window.control("lbl_only_if_prompted"));
  EXPECT_EQ(accessible(window.control("cmd_next_picture"))->text(QAccessible::Name), "next picture");
}

TEST(Accessibility, APictureBoxIsAnImageDescribedByWhatItShows) {
  MainWindow window;
  auto* box = &window.controlAs<PictureBoxWidget>("Picture1");
  QAccessibleInterface* image = accessible(box);
  EXPECT_EQ(image->role(), QAccessible::Graphic);
  EXPECT_EQ(image->text(QAccessible::Name), "picture 1");
  EXPECT_TRUE(image->state().focusable);

  // The description counts the circles drawn, with "1 circle" in the singular and none at the
  // start.
  EXPECT_EQ(image->text(QAccessible::Description), "no circles");
  box->circle(500, 500, 100);
  EXPECT_EQ(image->text(QAccessible::Description), "1 circle drawn");
  box->circle(500, 500, 200);
  box->circle(500, 500, 300);
  EXPECT_EQ(image->text(QAccessible::Description), "3 circles drawn");
  // A picture set in the box adds "a picture, " ahead of the count. Setting an empty Picture
  // removes that prefix, but the circles drawn stay counted.
  box->setPicture(Picture{1, 1, {0xff00ff00}});
  EXPECT_EQ(image->text(QAccessible::Description), "a picture, 3 circles drawn");
  box->setPicture(Picture{});
  EXPECT_EQ(image->text(QAccessible::Description), "3 circles drawn");
}

TEST(Accessibility, APictureBoxShowsItsFocusOnTheScreenOnly) {
  MainWindow window;
  window.show();
  QApplication::setActiveWindow(&window);
  auto* box = &window.controlAs<PictureBoxWidget>("Picture1");
  box->circle(500, 500, 100);
  // grab() is what the screen shows and rendering() is the box's own image, so the focus mark can
  // be checked in the first and absent from the second.
  const QImage unfocused = box->grab().toImage();
  const QImage contents = box->rendering();

  box->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(box->hasFocus());
  EXPECT_NE(box->grab().toImage(), unfocused) << "the focus is seen";
  EXPECT_EQ(box->rendering(), contents) << "the box's own picture keeps no mark";

  // Moving the focus to another control must restore the screen image exactly as it was before the
  // box had the focus.
  window.control("cmdNextQuestion")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(box->grab().toImage(), unfocused) << "the mark goes with the focus";
}

// The field of an input box is named by its prompt and labelled by it.
TEST(Accessibility, AnInputBoxFieldIsNamedAndLabelledByItsPrompt) {
  QString name;
  QObject* labelledBy = nullptr;
  QString labelText;
  // The single shot runs only once the modal input box is up, because inputBox blocks in its own
  // event loop until the Escape key closes it.
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    auto* field = box->findChild<QLineEdit*>();
    name = accessible(field)->text(QAccessible::Name);
    const auto labels = accessible(field)->relations(QAccessible::Label);
    if (labels.size() == 1) {
      labelledBy = labels.front().first->object();
      labelText = qobject_cast<QLabel*>(labelledBy)->text();
    }
    QTest::keyClick(field, Qt::Key_Escape);
  });
  QtDialogs dialogs;
  dialogs.inputBox("Your full name:  ");
  // The accessible name drops the prompt's trailing spaces, while the label keeps the prompt as
  // given.
  EXPECT_EQ(name, "Your full name:");
  ASSERT_NE(labelledBy, nullptr);
  EXPECT_EQ(labelText, "Your full name:  ");
}

// Keys on a button with the focus, and in the two large boxes.
class KeysTest : public ::testing::Test {
 protected:
  // The window is declared before run, so it exists when the RunBuilder binds to it and is
  // destroyed after run. loadExam comes before show, and the window is activated so that key
  // events reach it.
  KeysTest() : run(testing::RunBuilder().window(window)) {
    run.loadExam();
    window.show();
    QApplication::setActiveWindow(&window);
  }

  QPlainTextEdit* box(const char* name) { return qobject_cast<QPlainTextEdit*>(window.control(name)); }
  QString heard() const { return window.announcer().message(); }

  MainWindow window;
  testing::FakeRun run;
};

TEST_F(KeysTest, EnterAndTheKeypadsEnterPressAButtonOnce) {
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int clicks;
  } cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, false, 1},
      {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, false, 1},
      {"Enter held down", Qt::Key_Return, Qt::NoModifier, true, 0},
      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false, 0},
      {"a letter", Qt::Key_A, Qt::NoModifier, false, 0},
  };
  auto* button = qobject_cast<QPushButton*>(window.control("cmd_Make_paragraph"));
  button->setFocus(Qt::TabFocusReason);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new spy for each case keeps the click counts from adding up across cases.
    QSignalSpy clicked(button, &QPushButton::clicked);
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
    // sendEvent delivers the key to the button synchronously, so the spy's count is final as soon
    // as it returns.
    QApplication::sendEvent(button, &press);
    EXPECT_EQ(clicked.size(), c.clicks);
  }
}

TEST_F(KeysTest, EnterInTheLargeBoxesIsALineBreak) {
  for (const char* name : {"txt_question", "txt_answer"}) {
    SCOPED_TRACE(name);
    box(name)->setFocus();
    QTest::keyClicks(box(name), "one");
    QTest::keyClick(box(name), Qt::Key_Return);
    QTest::keyClicks(box(name), "two");
    // Both Return and the keypad's Enter insert a plain line break, which toPlainText gives back
    // as "\n".
    QTest::keyClick(box(name), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(box(name), "three");
    EXPECT_EQ(box(name)->toPlainText(), "one\ntwo\nthree");
  }
}

// The loop walked with the keyboard: what the announcer says after each
// button pressed with Enter, while the focus stays on the button.
TEST_F(KeysTest, AStudentOnTheKeyboardHearsWhatEachButtonChanged) {
  run.script({"First line of the script.", "", "Second line.", "Third line.", "Fourth line."}, 0);
  // Each press moves the focus to the button, sends Enter to it, and checks that the focus is
  // still there, so whatever is said never takes the focus away.
  const auto press = [&](const char* button) {
    window.control(button)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.control(button), Qt::Key_Return);
    EXPECT_TRUE(window.control(button)->hasFocus()) << button;
  };
  QAccessibleInterface* announcer = accessible(&window)->child(29);

  press("cmdNextQuestion");
  EXPECT_EQ(heard(), "First line of the script.");
  EXPECT_EQ(announcer->text(QAccessible::Name), "First line of the script.");
  EXPECT_FALSE(announcer->state().invisible);

  QTest::keyClicks(box("txt_answer"), "my answer");
  press("cmd_enter_response");
  EXPECT_EQ(heard(), "recorded");
  // The recorded answer must reach the master file, not only the announcement.
  EXPECT_NE(run.file(testing::kMasterFile).find("my answer"), std::string::npos);

  press("cmdNextQuestion");
  EXPECT_EQ(heard(), "Second line.");
  press("cmdNextQuestion");
  // After the third line the instructions come back into the answer box, and the announcement says
  // so after the line.
  EXPECT_EQ(heard(), "Third line. The answer box shows the instructions again.");
  press("cmd_enter_response");
  // Enter Response with only the instructions in the answer box records nothing and empties both
  // boxes.
  EXPECT_EQ(heard(), "nothing recorded, both boxes emptied");

  press("cmdNextQuestion");
  QTest::keyClicks(box("txt_answer"), "a note");
  press("cmd_save_as_notes");
  EXPECT_EQ(heard(), "recorded as a note");
  press("cmd_display_note_file");
  EXPECT_EQ(heard(), "notes shown in the question box");
  press("cmd_displayCumulativeText");
  EXPECT_EQ(heard(), "everything so far shown in the question box");
  QTest::keyClicks(box("txt_answer"), "draft");
  press("cmd_clear_answer_box");
  EXPECT_EQ(heard(), "answer box emptied");
  press("cmd_pend_exp");
  EXPECT_EQ(heard(), "circles are being drawn in picture 1");
  press("cmd_copy_picture");
  EXPECT_EQ(heard(), "picture 1 holds no picture, picture 2 left empty");
  // Pressing cmd_pend_exp started the window's timer, so it is stopped before the fixture is torn
  // down.
  window.timer().stop();
}

}  // namespace
}  // namespace answerbook
