#pragma once

#include <string>

namespace answerbook {

// What an event did that a student who cannot see the window needs to be
// told, as the operations that did it report it. Form::handle starts every
// event with an empty report and hands it back at the end; the window
// words it (ui/announcements.h) and never looks at the run state itself.
// Each click fills only the part of its own command.
struct EventReport {
  // "Next Question / Answer": the line the question box gained at its end,
  // Windows-1252; empty when it gained none (a routine line, or a line not
  // presented).
  std::string lineShown;
  // The student moved on without recording: the answer box shows the
  // instructions again.
  bool instructionsBack = false;

  enum class Recording {
    None,
    Response,          // an entry recorded as a response
    Note,              // an entry recorded as a note
    OnlyInstructions,  // the answer box held only the instructions: nothing recorded, both boxes emptied
  };
  Recording recording = Recording::None;

  // What a viewing command put into the question box.
  enum class Viewing {
    None,
    Notes,       // the notes file
    Everything,  // everything shown and answered so far
    NothingYet,  // everything so far, which is nothing: the question box is empty
  };
  Viewing viewing = Viewing::None;

  bool answerEmptied = false;  // "clear box"
  bool timerStarted = false;   // the circle timer was off and now runs

  // "copy picture": whether picture 2 shows a picture afterwards.
  enum class PictureCopy { None, Copied, NoPicture };
  PictureCopy pictureCopy = PictureCopy::None;
};

}  // namespace answerbook
