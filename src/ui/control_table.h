#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

#include "cycle/next_question.h"
#include "cycle/recording.h"
#include "cycle/viewing.h"
#include "drafts/draft_keeping.h"
#include "form/form.h"
#include "routines/picture_panel.h"
#include "routines/routine_commands.h"
#include "startup/set_up_run.h"

namespace answerbook {

// The main window and its controls as the program lays them out and wires
// them: one row for each control. Every window of the program builds its
// controls, their names for assistive technology and their handlers from
// this table alone. Positions and sizes are in twips (15 to a pixel at 96
// dpi, see ui/twips.h) from the top left corner of the client area. The
// table holds no type of any toolkit: the tests of the logic deliver the
// window's events through it as the windows do.

inline constexpr std::string_view kWindowName = "cmd_pend_exp";
inline constexpr std::string_view kWindowCaption = "Form1";
inline constexpr int kClientWidthTwips = 10875;
inline constexpr int kClientHeightTwips = 8595;

// The load, before the window is first shown. Set-up and record opening
// trap their own errors inside it; what gets past them ends the program.
inline constexpr Wiring kLoad = {Form_Load, OnError::EndProgram};

// The student closes the window with its close box or system menu. Not
// when the desktop session ends: then the window calls Form::close(), which
// runs no handler, so that the answer being typed is kept for the next start.
inline constexpr Wiring kClose = {Form_Close, OnError::EndProgram};

struct TimerLayout {
  std::string_view name = {};
  int intervalMs;
  Wiring tick;
  // Ticks once, its interval after it was enabled, and is off again by the
  // time its tick is handled; otherwise it ticks until it is disabled.
  bool oneShot = false;
};

// The circle timer.
inline constexpr TimerLayout kTimer = {"tmr_pend_exp", 15, {tmr_pend_exp_Timer, OnError::EndProgram}};

// The draft timer: the answer box's text is kept at most this long after
// the student changed it. A draft that cannot be written is told by the
// handler itself; what else fails is a message with its number, and the run
// goes on.
inline constexpr TimerLayout kDraftTimer = {"tmr_draft", 2000, {tmr_draft_Timer, OnError::Message}, true};

enum class ControlKind { Button, MultiLineTextBox, TextBox, Label, PictureBox, ListBox };

// What assistive technology is told of a control besides its caption.
struct Accessibility {
  // The control's name where its caption does not say what it is. A text
  // box without one is named by the label that labels it.
  std::string_view name = {};
  // What tells a control apart from another of the same name, or what a
  // listener needs to know before using it.
  std::string_view description = {};
  // A label: the control it labels, which gets the focus in its place.
  std::string_view labels = {};
};

struct ControlLayout {
  std::string_view name;     // members of a control array carry their index: "txt_parameter(0)"
  ControlKind kind;
  std::string_view caption;  // caption or initial text
  int left, top, width, height;
  Wiring click = {};  // a button's handler and what its errors do; none: the click does nothing
  Accessibility accessibility = {};
  // A text box's handler for the student's changes to its text (typing,
  // pasting, cutting, undoing), not for the changes the operations make.
  Wiring change = {};
};

// In ascending tab index.
inline constexpr auto kControls = std::to_array<ControlLayout>({
    {"txt_question", ControlKind::MultiLineTextBox, "", 240, 720, 5175, 5255, {}, {.name = "question box"}},
    {"txt_answer", ControlKind::MultiLineTextBox, "", 5640, 720, 5055, 5255, {}, {.name = "answer box"},
     {txt_answer_Change, OnError::Message}},
    {"cmdNextQuestion", ControlKind::Button, "Next Question / Answer", 240, 0, 975, 735,
     {cmdNextQuestion_Click, OnError::Trapped}},
    {"cmd_enter_response", ControlKind::Button, "Enter Response", 5640, 240, 855, 495,
     {cmd_enter_response_Click, OnError::Message}},
    {"Picture1", ControlKind::PictureBox, "", 240, 6080, 5175, 1375, {}, {.name = "picture 1"}},
    {"Picture2", ControlKind::PictureBox, "", 5640, 6080, 5055, 1375, {}, {.name = "picture 2"}},
    {"cmd_save_as_notes", ControlKind::Button, "Save as Notes", 6480, 240, 855, 495,
     {cmd_save_as_notes_Click, OnError::Message}},
    {"cmd_Make_paragraph", ControlKind::Button, "Make Paragraph", 7320, 240, 975, 495, {},
     {.description = "above the answer box"}},
    {"cmd_Make_Paragraph_question", ControlKind::Button, "Make Paragraph", 1200, 240, 855, 495, {},
     {.description = "above the question box"}},
    {"txt_paragraph_goback", ControlKind::TextBox, "1", 3120, 240, 495, 495},
    {"lbl_paragraph_goback", ControlKind::Label, "# sentences previous", 2160, 240, 1095, 495, {},
     {.labels = "txt_paragraph_goback"}},
    {"cmd_timerTrigger", ControlKind::Button, "Trigger Timer", 2400, 7560, 735, 495},
    {"List1", ControlKind::ListBox, "", 3120, 7680, 1695, 840, {}, {.name = "list"}},
    {"lbl_parameter(0)", ControlKind::Label, "Parameter 1", 5640, 7680, 900, 195, {}, {.labels = "txt_parameter(0)"}},
    {"txt_parameter(0)", ControlKind::TextBox, "1", 6720, 7680, 300, 285},
    {"lbl_parameter(1)", ControlKind::Label, "Parameter 2", 5640, 8160, 855, 195, {}, {.labels = "txt_parameter(1)"}},
    {"txt_parameter(1)", ControlKind::TextBox, "1", 6720, 8160, 300, 285},
    {"lbl_parameter(2)", ControlKind::Label, "Parameter 3", 7200, 7680, 1005, 195, {}, {.labels = "txt_parameter(2)"}},
    {"txt_parameter(2)", ControlKind::TextBox, "1", 8205, 7680, 300, 285},
    {"lbl_parameter(3)", ControlKind::Label, "Parameter 4", 7200, 8160, 900, 195, {}, {.labels = "txt_parameter(3)"}},
    {"txt_parameter(3)", ControlKind::TextBox, "1", 8205, 8160, 300, 285},
    {"cmd_displayCumulativeText", ControlKind::Button, "display everything", 3600, 240, 855, 495,
     {cmd_displayCumulativeText_Click, OnError::EndProgram}},
    {"cmd_display_note_file", ControlKind::Button, "display notes", 4440, 240, 975, 495,
     {cmd_display_note_file_Click, OnError::Message}},
    {"cmd_quit", ControlKind::Button, "quit program", 10200, 0, 735, 495, {cmd_quit_Click, OnError::EndProgram}},
    {"cmd_pend_exp", ControlKind::Button, "pend exp", 8640, 7560, 495, 375, {cmd_pend_exp_Click, OnError::EndProgram}},
    {"cmd_next_picture", ControlKind::Button, "next picture", 1200, 7560, 855, 495,
     {cmd_next_picture_Click, OnError::EndProgram}, {.description = "click only if prompted"}},
    {"lbl_only_if_prompted", ControlKind::Label, "click only if prompted", 240, 7560, 855, 495, {},
     {.labels = "cmd_next_picture"}},
    {"cmd_copy_picture", ControlKind::Button, "copy picture", 1200, 8160, 855, 495,
     {cmd_copy_picture_Click, OnError::EndProgram}},
    {"cmd_clear_answer_box", ControlKind::Button, "clear box", 8280, 240, 855, 495,
     {cmd_clear_answer_box_Click, OnError::EndProgram}},
});

// The row of the control with this name; there is none for any other name.
constexpr const ControlLayout& controlNamed(std::string_view name) {
  for (const ControlLayout& control : kControls) {
    if (control.name == name) return control;
  }
  throw std::invalid_argument("the window has no such control");
}

// The label that labels a control, or nullptr.
constexpr const ControlLayout* labelOf(const ControlLayout& control) {
  for (const ControlLayout& label : kControls) {
    if (label.kind == ControlKind::Label && label.accessibility.labels == control.name) return &label;
  }
  return nullptr;
}

// What assistive technology calls a control: its own name where it has one,
// for a text box (whose caption is only its first text) the caption of its
// label, for every other control its caption.
constexpr std::string_view accessibleNameOf(const ControlLayout& control) {
  if (!control.accessibility.name.empty()) return control.accessibility.name;
  const bool textBox = control.kind == ControlKind::TextBox || control.kind == ControlKind::MultiLineTextBox;
  if (textBox) {
    const ControlLayout* label = labelOf(control);
    return label != nullptr ? label->caption : std::string_view();
  }
  return control.caption;
}

// The height of a label that holds one line of its caption.
inline constexpr int kOneLineLabelTwips = 195;

// The font of every other control.
inline constexpr std::string_view kControlFontFamily = "Arial";
inline constexpr double kControlFontPoints = 8;

// The font of the question and answer boxes.
inline constexpr std::string_view kTextBoxFontFamily = "Arial";
inline constexpr double kTextBoxFontPoints = 9.75;

}  // namespace answerbook
