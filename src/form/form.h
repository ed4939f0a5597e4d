#pragma once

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
  // The handler's operations trap their errors themselves (runTrapped) and
  // the run goes on; what gets past their traps ends the program as under
  // EndProgram.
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
  void handle(const Wiring& event);

  // The window's close box: ends the program without a message.
  void close();

  bool ended() const { return ended_; }

  RunState state;
  Platform platform;
  Controls controls;
  FileSlots slots;

 private:
  void finish();

  bool ended_ = false;
};

}  // namespace answerbook
