#pragma once

#include <stdexcept>

#include "ui/control_table.h"

namespace answerbook {

// The window's events by names of the tests' own. Each is looked up in the
// window's control table by the control that raises it, so that a test
// delivers an event with the handler and the error policy the window gives
// it.
enum class Event {
  Load,
  NextQuestionClick,
  EnterResponseClick,
  SaveAsNotesClick,
  DisplayNotesClick,
  DisplayEverythingClick,
  ClearBoxClick,
  QuitClick,
  NextPictureClick,
  PendExpClick,
  CopyPictureClick,
  TimerTick,
  AnswerChange,  // the student changed the answer box
  DraftTick,
  CloseBox,  // the student closed the window
};

inline const Wiring& wiringOf(Event event) {
  switch (event) {
    case Event::Load: return kLoad;
    case Event::NextQuestionClick: return controlNamed("cmdNextQuestion").click;
    case Event::EnterResponseClick: return controlNamed("cmd_enter_response").click;
    case Event::SaveAsNotesClick: return controlNamed("cmd_save_as_notes").click;
    case Event::DisplayNotesClick: return controlNamed("cmd_display_note_file").click;
    case Event::DisplayEverythingClick: return controlNamed("cmd_displayCumulativeText").click;
    case Event::ClearBoxClick: return controlNamed("cmd_clear_answer_box").click;
    case Event::QuitClick: return controlNamed("cmd_quit").click;
    case Event::NextPictureClick: return controlNamed("cmd_next_picture").click;
    case Event::PendExpClick: return controlNamed("cmd_pend_exp").click;
    case Event::CopyPictureClick: return controlNamed("cmd_copy_picture").click;
    case Event::TimerTick: return kTimer.tick;
    case Event::AnswerChange: return controlNamed("txt_answer").change;
    case Event::DraftTick: return kDraftTimer.tick;
    case Event::CloseBox: return kClose;
  }
  throw std::invalid_argument("no such event");
}

}  // namespace answerbook
