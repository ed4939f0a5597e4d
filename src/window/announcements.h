#pragma once

#include <QString>

#include "form/form.h"

namespace answerbook {

// What a click changed, as the window sees it once the click is over.
struct ClickOutcome {
  QString questionAdded;        // what the question box gained at its end
  bool questionChanged = false;
  bool questionEmpty = false;   // after the click
  bool answerChanged = false;
  bool answerEmpty = false;     // after the click
  bool recorded = false;        // an entry went into the record files
  bool timerStarted = false;    // the circle timer was off and now runs
  bool pictureShown = false;    // Picture2 shows a picture after the click
};

// The few words that tell a listener what a click of a button that runs
// `clicked` changed, or the empty text when it changed nothing worth saying
// (what a message box says is read out with the box). A button the window
// does not announce says nothing.
QString announcementFor(Handler clicked, const ClickOutcome& outcome);

}  // namespace answerbook
