#pragma once

#include "form/event_report.h"
#include "platform/controls.h"
#include "platform/file_slots.h"
#include "platform/platform.h"
#include "state/run_state.h"

namespace answerbook {

class Form;

// An operation that an event of the window runs: the load, a click, a tick.
using Handler = void (*)(Form&);

// What a run-time error that leaves a handler does. Whatever the policy,
// every file slot is released first.
enum class OnError {
  // The handler runs under an error trap (runTrapped): the invalid-assignment
  // message for error 9, the general error message with the number for any
  // other, a failure without a number numbered as errorNumberOf() says; the
  // run goes on.
  Trapped,
  // The general error message with the error's number, and the run goes on.
  // A failure that is not a run-time error (out of memory, a library's
  // failure) ends the program as under EndProgram.
  Message,
  // The platform's error box, then the end of the program.
  EndProgram,
};

// An event's handler and what its errors do. The window's control table
// holds one for the load, each button that has a handler and the timer.
struct Wiring {
  Handler handler = nullptr;
  OnError onError = OnError::EndProgram;
};

// The main window as its operations see it: the run state, the controls they
// use, the platform they reach the world through, and the file slots. The Qt
// window builds the widgets and forwards its events to handle(); every
// behaviour of the program runs inside one of these calls.
class Form {
 public:
  Form(const Platform& platform, const Controls& controls);

  // Runs the event's handler, unless there is none or the program has
  // ended, and applies the event's error policy to what fails in it.
  // Returns what the event's operations reported they did.
  EventReport handle(const Wiring& event);

  // Ends the program from outside, without a message and without a
  // handler: the desktop session is ending. What the student was typing
  // stays kept for the next start. The student's own close box is the
  // event kClose (ui/control_table.h).
  void close();

  bool ended() const { return ended_; }

  RunState state;
  Platform platform;
  Controls controls;
  FileSlots slots;
  // What the event under way has done so far; its operations fill it.
  EventReport report;

 private:
  void finish();

  bool ended_ = false;
};

}  // namespace answerbook
