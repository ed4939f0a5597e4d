#include "ui/control_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "ui/form1_layout.h"

namespace answerbook {
namespace {

// Every control's wiring and what assistive technology is told of it,
// written out here: a row of the table that changes its handler, its error
// policy, its name or its description fails this test.
struct ExpectedRow {
  std::string_view name;
  Handler handler;
  OnError onError;
  std::string_view accessibleName;
  std::string_view description;
  std::string_view labelledBy;  // the label that labels it
};

constexpr OnError kNoClick = OnError::EndProgram;  // a row without a handler keeps the default

const ExpectedRow kExpected[] = {
    {"txt_question", nullptr, kNoClick, "question box", "", ""},
    {"txt_answer", nullptr, kNoClick, "answer box", "", ""},
    {"cmdNextQuestion", cmdNextQuestion_Click, OnError::Trapped, "Next Question / Answer", "", ""},
    {"cmd_enter_response", cmd_enter_response_Click, OnError::Message, "Enter Response", "", ""},
    {"Picture1", nullptr, kNoClick, "picture 1", "", ""},
    {"Picture2", nullptr, kNoClick, "picture 2", "", ""},
    {"cmd_save_as_notes", cmd_save_as_notes_Click, OnError::Message, "Save as Notes", "", ""},
    {"cmd_Make_paragraph", nullptr, kNoClick, "Make Paragraph", "above the answer box", ""},
    {"cmd_Make_Paragraph_question", nullptr, kNoClick, "Make Paragraph", "above the question box", ""},
    {"txt_paragraph_goback", nullptr, kNoClick, "# sentences previous", "", "lbl_paragraph_goback"},
    {"lbl_paragraph_goback", nullptr, kNoClick, "# sentences previous", "", ""},
    {"cmd_timerTrigger", nullptr, kNoClick, "Trigger Timer", "", ""},
    {"List1", nullptr, kNoClick, "list", "", ""},
    {"lbl_parameter(0)", nullptr, kNoClick, "Parameter 1", "", ""},
    {"txt_parameter(0)", nullptr, kNoClick, "Parameter 1", "", "lbl_parameter(0)"},
    {"lbl_parameter(1)", nullptr, kNoClick, "Parameter 2", "", ""},
    {"txt_parameter(1)", nullptr, kNoClick, "Parameter 2", "", "lbl_parameter(1)"},
    {"lbl_parameter(2)", nullptr, kNoClick, "Parameter 3", "", ""},
    {"txt_parameter(2)", nullptr, kNoClick, "Parameter 3", "", "lbl_parameter(2)"},
    {"lbl_parameter(3)", nullptr, kNoClick, "Parameter 4", "", ""},
    {"txt_parameter(3)", nullptr, kNoClick, "Parameter 4", "", "lbl_parameter(3)"},
    {"cmd_displayCumulativeText", cmd_displayCumulativeText_Click, OnError::EndProgram, "display everything", "", ""},
    {"cmd_display_note_file", cmd_display_note_file_Click, OnError::Message, "display notes", "", ""},
    {"cmd_quit", cmd_quit_Click, OnError::EndProgram, "quit program", "", ""},
    {"cmd_pend_exp", cmd_pend_exp_Click, OnError::EndProgram, "pend exp", "", ""},
    {"cmd_next_picture", cmd_next_picture_Click, OnError::EndProgram, "next picture", "click only if prompted",
     "lbl_only_if_prompted"},
    {"lbl_only_if_prompted", nullptr, kNoClick, "click only if prompted", "", ""},
    {"cmd_copy_picture", cmd_copy_picture_Click, OnError::EndProgram, "copy picture", "", ""},
    {"cmd_clear_answer_box", cmd_clear_answer_box_Click, OnError::EndProgram, "clear box", "", ""},
};

TEST(ControlTable, EveryRowHasItsHandlerAndErrorPolicy) {
  ASSERT_EQ(kControls.size(), std::size(kExpected));
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlLayout& row = kControls[i];
    const ExpectedRow& expected = kExpected[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(row.name, expected.name) << "tab order";
    EXPECT_EQ(row.click.handler, expected.handler);
    EXPECT_EQ(row.click.onError, expected.onError);
  }
}

// The answer box is the one control whose changes have a handler: the
// student's typing keeps the answer as a draft.
TEST(ControlTable, OnlyTheAnswerBoxHasAHandlerForItsChanges) {
  for (const ControlLayout& row : kControls) {
    SCOPED_TRACE(row.name);
    if (row.name == "txt_answer") {
      EXPECT_EQ(row.change.handler, txt_answer_Change);
      EXPECT_EQ(row.change.onError, OnError::Message);
    } else {
      EXPECT_EQ(row.change.handler, nullptr);
    }
  }
}

// The close box ends the program as "quit program" does; the draft timer
// ticks once, two seconds after it was started, and what fails in its tick
// (besides the draft, which it tells itself) is a message.
TEST(ControlTable, TheCloseBoxAndTheDraftTimerHaveTheirHandlersAndErrorPolicies) {
  EXPECT_EQ(kClose.handler, Form_Close);
  EXPECT_EQ(kClose.onError, OnError::EndProgram);
  EXPECT_EQ(kDraftTimer.name, "tmr_draft");
  EXPECT_EQ(kDraftTimer.intervalMs, 2000);
  EXPECT_TRUE(kDraftTimer.oneShot);
  EXPECT_EQ(kDraftTimer.tick.handler, tmr_draft_Timer);
  EXPECT_EQ(kDraftTimer.tick.onError, OnError::Message);
  EXPECT_FALSE(kTimer.oneShot);
}

// The load's errors get past the traps of set-up and record opening only
// when something unforeseen fails; the timer's tick has no trap at all.
TEST(ControlTable, TheLoadAndTheTimerHaveTheirHandlersAndErrorPolicies) {
  EXPECT_EQ(kLoad.handler, Form_Load);
  EXPECT_EQ(kLoad.onError, OnError::EndProgram);
  EXPECT_EQ(kTimer.name, "tmr_pend_exp");
  EXPECT_EQ(kTimer.intervalMs, 15);
  EXPECT_EQ(kTimer.tick.handler, tmr_pend_exp_Timer);
  EXPECT_EQ(kTimer.tick.onError, OnError::EndProgram);
}

TEST(ControlTable, EveryControlIsNamedDescribedAndLabelledForAssistiveTechnology) {
  for (const ExpectedRow& expected : kExpected) {
    SCOPED_TRACE(expected.name);
    const ControlLayout& row = controlNamed(expected.name);
    EXPECT_EQ(accessibleNameOf(row), expected.accessibleName);
    EXPECT_EQ(row.accessibility.description, expected.description);
    const ControlLayout* label = labelOf(row);
    EXPECT_EQ(label != nullptr ? label->name : std::string_view(), expected.labelledBy);
  }
  EXPECT_THROW(controlNamed("cmd_nothing"), std::invalid_argument);
}

// Form1 as the student sees it, in every window built from the table.
TEST(ControlTable, EveryControlHasItsKindCaptionAndPlaceInTwips) {
  using testing::Kind;
  const auto kindOf = [](ControlKind kind) {
    switch (kind) {
      case ControlKind::Button: return Kind::Button;
      case ControlKind::MultiLineTextBox: return Kind::LargeTextBox;
      case ControlKind::TextBox: return Kind::SmallTextBox;
      case ControlKind::Label: return Kind::Label;
      case ControlKind::PictureBox: return Kind::PictureBox;
      case ControlKind::ListBox: return Kind::ListBox;
    }
    throw std::invalid_argument("no such kind");
  };
  EXPECT_EQ(kWindowName, "cmd_pend_exp");
  EXPECT_EQ(kWindowCaption, "Form1");
  EXPECT_EQ(kClientWidthTwips, testing::kForm1WidthTwips);
  EXPECT_EQ(kClientHeightTwips, testing::kForm1HeightTwips);
  ASSERT_EQ(kControls.size(), std::size(testing::kForm1Controls));
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlLayout& row = kControls[i];
    const testing::ExpectedControl& expected = testing::kForm1Controls[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(row.name, expected.name);
    EXPECT_EQ(kindOf(row.kind), expected.kind);
    EXPECT_EQ(row.caption, expected.caption);
    EXPECT_EQ(row.left, expected.left);
    EXPECT_EQ(row.top, expected.top);
    EXPECT_EQ(row.width, expected.width);
    EXPECT_EQ(row.height, expected.height);
  }
}

}  // namespace
}  // namespace answerbook
