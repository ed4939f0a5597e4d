#pragma once

#include "win32/win32_api.h"

namespace answerbook {

// Makes an edit control keep what arrives in it the way it will be
// recorded (wide_text.h): what the student types, pastes (Ctrl+V,
// Shift+Insert, the context menu), composes with an input method or brings
// back with undo is converted at once, with the text just before it for
// context (a combining mark composes with its letter, a superscript goes on
// an exponent written after a caret), and the caret stays behind it. A
// one-line box makes every line break a blank; a multi-line box keeps them
// as CR LF. The student sees "<=" where a less-or-equal sign was pasted and
// can put it right before recording. An edit control takes no drops.
//
// Escape does nothing in a multi-line box: Windows' own edit control would
// close the window it is in, which here would end the program.
// Text that another program puts in (a dictation program, a screen reader
// setting the value) counts as arriving too, and marks the box as changed
// by the student (EM_GETMODIFY).
void convertArrivingText(HWND edit);

// While it lives, what the program itself puts into the box is neither
// converted nor counted as the student's.
class ProgramChange {
 public:
  explicit ProgramChange(HWND edit);
  ~ProgramChange();
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;

 private:
  HWND edit_;
  bool outer_;  // no other ProgramChange of the box was under way
};

}  // namespace answerbook
