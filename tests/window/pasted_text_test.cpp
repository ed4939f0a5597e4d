#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>

#include "support/run_builder.h"
#include "window/qt_dialogs.h"
#include "records/record_reader.h"
#include "window/main_window.h"
#include "window/text_entry.h"

namespace answerbook {
namespace {

// Runs an input box and, once it is open, lets `student` work its field.
std::string answerInputBox(const std::function<void(QLineEdit*)>& student) {
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    student(box->findChild<QLineEdit*>());
  });
  QtDialogs dialogs;
  return dialogs.inputBox("Your full name:  ");
}

// Types each character as a key that gives it, as a keyboard layout or a
// compose key does.
void type(QWidget* into, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(into, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(into, &release);
  }
}

void paste(QWidget* into, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QMetaObject::invokeMethod(into, "paste");
}

// An input box gives one line: what the student pastes into it keeps its
// characters, but its line breaks become blanks, so that no answer can split
// a line of a header block. Characters outside the code page keep what a
// reader needs, or become '?'.
TEST(PastedText, AnInputBoxGivesOneLine) {
  const std::pair<QString, std::string> cases[] = {
      {"Ada Lovelace", "Ada Lovelace"},
      {"Ada\r\nLovelace", "Ada Lovelace"},
      {"a\nb\rc\r\n", "a b c "},
      {QString("a") + QChar(QChar::LineSeparator) + "b" + QChar(QChar::ParagraphSeparator), "a b "},
      {QString::fromUtf8("Zo\u00eb \u4e2d \U0001F600"), "Zo\xEB ? ?"},
      {QString::fromUtf8("\u0141ukasz Dvo\u0159\u00e1k"), "Lukasz Dvor\xE1k"},
      {QString::fromUtf8("Ada\u00a0Lovelace"), "Ada\xA0Lovelace"},
      {"\t\x01x", "\tx"},
      {QString("before") + QChar(0) + "after" + QChar(0x1B) + "[2J" + QChar(0x81), "beforeafter[2J"},
      {QString(10000, 'n'), std::string(10000, 'n')},
  };
  for (const auto& [pasted, given] : cases) {
    EXPECT_EQ(answerInputBox([&](QLineEdit* field) {
                paste(field, pasted);
                QTest::keyClick(field, Qt::Key_Return);
              }),
              given)
        << pasted.toStdString();
  }
  EXPECT_EQ(answerInputBox([](QLineEdit* field) {
              QTest::keyClicks(field, "typed, then");
              QTest::keyClick(field, Qt::Key_Escape);
            }),
            "")
      << "Cancel gives the empty text";
}

// Whatever is pasted into the answer box reaches the record files with CR LF
// line ends only, so every file still reads as whole blocks.
TEST(PastedText, TheAnswerBoxRecordsLineBreaksAsCrLf) {
  MainWindow window;
  testing::FakeRun run(testing::RunBuilder().window(window));
  run.loadExam();
  window.show();
  auto* answer = qobject_cast<QPlainTextEdit*>(window.control("txt_answer"));
  const std::pair<QString, std::string> cases[] = {
      {QString("a\rb\r\nc\nd") + QChar(QChar::ParagraphSeparator) + "e\x0b\x01\tf", "a\r\nb\r\nc\r\nd\r\ne\tf"},
      {QString("before") + QChar(0) + "after" + QChar(0x1B) + "[31m" + QChar(0x85) + "x" + QChar(0x9B),
       "beforeafter[31m\r\nx"},
      {QString::fromUtf8("\u4e2d\U0001F600 ..\\..\\x"), "?? ..\\..\\x"},
      {QString(10000, 'w'), std::string(10000, 'w')},
  };
  for (const auto& [pasted, recorded] : cases) {
    answer->clear();
    paste(answer, pasted);
    QTest::mouseClick(qobject_cast<QPushButton*>(window.control("cmd_enter_response")), Qt::LeftButton);
    const records::RecordFile send =
        records::parseRecordFile(run.file(testing::kHome + "\\send_0307First_Middle_Last.txt"), records::RecordKind::Send);
    ASSERT_TRUE(send.whole()) << send.error;
    EXPECT_EQ(send.blocks.back().text, recorded);
  }
}

// The student sees the name that the header block and the file names will
// carry as soon as it is pasted, and can go on typing where the cursor was.
TEST(PastedText, AnInputBoxShowsTheTextAsItWillBeRecorded) {
  EXPECT_EQ(answerInputBox([](QLineEdit* field) {
              paste(field, QString::fromUtf8("\u0141ukasz Dvo\u0159\u00e1k"));
              EXPECT_EQ(field->text(), QString::fromUtf8("Lukasz Dvor\u00e1k"));
              EXPECT_EQ(field->cursorPosition(), 13);
              field->setCursorPosition(6);
              type(field, QString::fromUtf8("\u2212\u0142"));
              EXPECT_EQ(field->text(), QString::fromUtf8("Lukasz-l Dvor\u00e1k"));
              EXPECT_EQ(field->cursorPosition(), 8);
              QTest::keyClick(field, Qt::Key_Return);
            }),
            "Lukasz-l Dvor\xE1k");
}

class LargeBoxes : public ::testing::Test {
 protected:
  LargeBoxes() : run(testing::RunBuilder().window(window)) {
    run.loadExam();
    window.show();
  }

  QPlainTextEdit* box(const char* name) { return qobject_cast<QPlainTextEdit*>(window.control(name)); }
  void click(const char* button) {
    QTest::mouseClick(qobject_cast<QPushButton*>(window.control(button)), Qt::LeftButton);
  }
  std::string lastResponse() {
    const records::RecordFile send =
        records::parseRecordFile(run.file(testing::kHome + "\\send_0307First_Middle_Last.txt"), records::RecordKind::Send);
    EXPECT_TRUE(send.whole()) << send.error;
    return send.blocks.empty() ? std::string() : send.blocks.back().text;
  }

  MainWindow window;
  testing::FakeRun run;
};

// A text copied from a web page, as the box shows it (its paragraphs apart)
// and as the record files get it.
const QString kPasted = QString::fromUtf8(
    "x \u2264 5 \u2212 2, \u03c0r\u00b2, \u221a2 \u2248 1.41\n10\u2074 \u2192 H\u2082O \u0141ukasz\u00a0Dvo\u0159\u00e1k "
    "\U0001F600");
const QString kShown = QString::fromUtf8(
    "x <= 5 - 2, pir\u00b2, sqrt2 ~= 1.41\u202910^4 -> H2O Lukasz\u00a0Dvor\u00e1k ?");
const std::string kRecorded = "x <= 5 - 2, pir\xB2, sqrt2 ~= 1.41\r\n10^4 -> H2O Lukasz\xA0" "Dvor\xE1k ?";

TEST_F(LargeBoxes, APasteShowsAtOnceWhatWillBeRecorded) {
  for (const char* name : {"txt_question", "txt_answer"}) {
    SCOPED_TRACE(name);
    QPlainTextEdit* edit = box(name);
    edit->setFocus();
    paste(edit, kPasted);
    EXPECT_EQ(edit->document()->toRawText(), kShown);
    EXPECT_EQ(edit->textCursor().position(), kShown.size()) << "the cursor behind what was pasted";
    // The paste and its conversion are one edit.
    edit->undo();
    EXPECT_EQ(edit->document()->toRawText(), "");
    edit->redo();
    EXPECT_EQ(edit->document()->toRawText(), kShown);
  }
  click("cmdNextQuestion");
  EXPECT_EQ(run.state().workText.substr(0, kRecorded.size()), kRecorded);
  click("cmd_enter_response");
  EXPECT_EQ(lastResponse(), kRecorded);
}

// Typed character by character, as a keyboard layout or a compose key gives
// them: the same text as when pasted whole.
TEST_F(LargeBoxes, TypingShowsAtOnceWhatWillBeRecorded) {
  QPlainTextEdit* edit = box("txt_answer");
  edit->setFocus();
  type(edit, QString::fromUtf8("x \u2264 10\u2074\u2075, x\u00b9\u2070, y\u00b2 a\u0301 \u00a0\u03bc"));
  EXPECT_EQ(edit->document()->toRawText(), QString::fromUtf8("x <= 10^45, x^10, y\u00b2 \u00e1 \u00a0\u00b5"));
  edit->moveCursor(QTextCursor::Start);
  type(edit, QString::fromUtf8("\u0394"));
  EXPECT_EQ(edit->textCursor().position(), 5);
  QTest::keyClick(edit, Qt::Key_Return);
  type(edit, QString::fromUtf8("\u2192 "));
  EXPECT_EQ(edit->document()->toRawText(),
            QString::fromUtf8("Delta\u2029-> x <= 10^45, x^10, y\u00b2 \u00e1 \u00a0\u00b5"));
  click("cmd_enter_response");
  EXPECT_EQ(lastResponse(), "Delta\r\n-> x <= 10^45, x^10, y\xB2 \xE1 \xA0\xB5");
}

// An input method shows its composition apart from the text; what it
// commits is converted like anything typed.
TEST_F(LargeBoxes, WhatAnInputMethodCommitsIsConverted) {
  QPlainTextEdit* edit = box("txt_answer");
  edit->setFocus();
  QTest::keyClicks(edit, "r = ");
  QInputMethodEvent composing(QString::fromUtf8("\u03c0"), {});
  QApplication::sendEvent(edit, &composing);
  EXPECT_EQ(edit->document()->toRawText(), "r = ");
  QInputMethodEvent committed;
  committed.setCommitString(QString::fromUtf8("\u03c0\u2248"));
  QApplication::sendEvent(edit, &committed);
  EXPECT_EQ(edit->document()->toRawText(), "r = pi~=");
  EXPECT_EQ(edit->textCursor().position(), 8);
}

// A word longer than any line (a pasted megabyte without a blank) has every
// line broken where the box ends, which Qt does in a moment; breaking it at
// word boundaries would hold the window for minutes. Ordinary text keeps
// its lines broken between words, also again once the box is emptied.
TEST_F(LargeBoxes, ALongWordIsBrokenAnywhereAndRecordedWhole) {
  QPlainTextEdit* answer = box("txt_answer");
  const auto wrapsAnywhere = [&] { return answer->wordWrapMode() == QTextOption::WrapAnywhere; };
  const QString longest(kLongestWord, 'w');
  answer->setFocus();
  paste(answer, "x " + longest + " y");
  EXPECT_FALSE(wrapsAnywhere()) << "a word as long as the longest broken between words";
  answer->moveCursor(QTextCursor::Left);
  answer->moveCursor(QTextCursor::Left);
  type(answer, "w");
  EXPECT_TRUE(wrapsAnywhere()) << "one letter more, typed";

  click("cmd_enter_response");
  EXPECT_EQ(lastResponse(), "x " + std::string(kLongestWord + 1, 'w') + " y");
  EXPECT_FALSE(wrapsAnywhere()) << "the emptied box";

  const QString word(300 * 1024, 'v');
  paste(answer, "a word: " + word);
  EXPECT_TRUE(wrapsAnywhere());
  EXPECT_EQ(answer->document()->characterCount(), 8 + word.size() + 1);
  click("cmd_enter_response");
  EXPECT_EQ(lastResponse(), "a word: " + word.toStdString());

  // The program's own text, such as a notes file shown in the question box.
  window.controls().txt_question.setText("notes: " + std::string(5000, 'n'));
  EXPECT_EQ(box("txt_question")->wordWrapMode(), QTextOption::WrapAnywhere);
  window.controls().txt_question.setText("short notes");
  EXPECT_EQ(box("txt_question")->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// The no-break space keeps its byte both ways: set by the program and read
// back, and pasted by the student and recorded.
TEST_F(LargeBoxes, TheNoBreakSpaceKeepsItsByte) {
  window.controls().txt_answer.setText("5\xA0kg\r\n\xA0");
  EXPECT_EQ(window.controls().txt_answer.text(), "5\xA0kg\r\n\xA0");
  box("txt_answer")->clear();
  paste(box("txt_answer"), QString::fromUtf8("5\u00a0kg and 3\u202fm"));
  click("cmd_enter_response");
  EXPECT_EQ(lastResponse(), "5\xA0kg and 3\xA0m");
}

}  // namespace
}  // namespace answerbook
