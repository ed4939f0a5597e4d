#include "win32/edit_text_box.h"

#include <gtest/gtest.h>

#include <string>

#include "win32/main_window.h"
#include "support/win32_window_events.h"

namespace answerbook {
namespace {

using testing::textOf;

class EditTextBoxTest : public ::testing::Test {
 protected:
  void TearDown() override { testing::pump(window.handle()); }

  // The state that setting a whole text leaves: the caret at the start, the
  // view at the top, nothing to undo, nothing changed by the student.
  void expectSettled() {
    DWORD start = 1;
    DWORD end = 1;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    EXPECT_EQ(::SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_FALSE(::SendMessageW(edit, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(::SendMessageW(edit, EM_GETMODIFY, 0, 0));
  }

  MainWindow window;
  HWND edit = window.control("txt_question");
  TextBox& box = window.controls().txt_question;
};

TEST_F(EditTextBoxTest, ShowsTheCodePageWithItsLineBreaksAndReadsItBack) {
  box.setText("line one\r\n\r\nline \x80 \xE9\xA0!");
  EXPECT_EQ(textOf(edit), L"line one\r\n\r\nline \u20ac \u00e9\u00a0!");
  EXPECT_EQ(box.text(), "line one\r\n\r\nline \x80 \xE9\xA0!");
  expectSettled();

  // A lone CR or LF is a line break of its own, and reads back as CR LF.
  box.setText("a\rb\nc");
  EXPECT_EQ(textOf(edit), L"a\r\nb\r\nc");
  EXPECT_EQ(box.text(), "a\r\nb\r\nc");
}

TEST_F(EditTextBoxTest, AddsToTheEndWhatExtendsTheTextItSet) {
  const std::string first(3000, 'q');
  box.setText(first);
  ::SendMessageW(edit, EM_SETSEL, 10, 10);  // where the student's caret may be
  box.setText(first + "next line");
  EXPECT_EQ(textOf(edit), std::wstring(3000, L'q') + L"next line");
  EXPECT_EQ(box.text(), first + "next line");
  expectSettled();

  // CR, then LF added: one line break, not two.
  box.setText("a\r");
  box.setText("a\r\nb");
  EXPECT_EQ(textOf(edit), L"a\r\nb");
}

TEST_F(EditTextBoxTest, WhatTheStudentChangedIsReadFromTheBoxAndReplacedWhole) {
  box.setText("question");
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 8, 8);
  testing::type(window.handle(), L" \u2264 x");
  EXPECT_EQ(box.text(), "question <= x");
  box.setText("question and more");
  EXPECT_EQ(textOf(edit), L"question and more") << "not added to what the student changed";
  expectSettled();
}

// A box the student changed is read anew, and the next line follows what it
// holds then (and goes in at its end: what was read is kept).
TEST_F(EditTextBoxTest, AfterTheStudentsChangeTheNextLineFollowsWhatTheBoxHolds) {
  box.setText("first line ");
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 11, 11);
  testing::type(window.handle(), L"and a note");
  const std::string read = box.text();
  ASSERT_EQ(read, "first line and a note");
  ::SendMessageW(edit, EM_SETSEL, 3, 3);
  box.setText(read + " second line");
  EXPECT_EQ(textOf(edit), L"first line and a note second line");
  EXPECT_EQ(box.text(), "first line and a note second line");
  expectSettled();
}

// Another program (dictation, a screen reader setting the value) may put a
// text in; the box then shows it as it will be recorded, and reading the
// box gives that text, not the one the program set before.
TEST_F(EditTextBoxTest, TextThatAnotherProgramPutsInIsConvertedAndRead) {
  box.setText("question");
  ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"dictated \u2264 5"));
  EXPECT_EQ(textOf(edit), L"dictated <= 5");
  EXPECT_EQ(box.text(), "dictated <= 5");
  ::SendMessageW(edit, EM_SETSEL, 0, 0);
  ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u03b8 "));
  EXPECT_EQ(box.text(), "theta dictated <= 5");
}

// A long text goes in in pieces; none of its characters is lost or doubled
// where the pieces meet, also a line break or a character in two halves.
TEST_F(EditTextBoxTest, ALongParagraphArrivesWhole) {
  std::string text;
  for (int i = 0; text.size() < 20000; ++i) text += "word" + std::to_string(i) + (i % 97 == 0 ? "\r\n" : " ");
  text[4095] = '\r';
  text[4096] = '\n';
  box.setText(text);
  EXPECT_EQ(box.text(), text);
  std::wstring shown(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(::GetWindowTextW(edit, shown.data(), static_cast<int>(shown.size()))));
  EXPECT_EQ(shown, std::wstring(text.begin(), text.end()));
  expectSettled();
}

}  // namespace
}  // namespace answerbook
