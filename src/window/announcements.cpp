#include "window/announcements.h"

namespace answerbook {

QString announcementFor(Event click, const ClickOutcome& o) {
  switch (click) {
    case Event::NextQuestionClick: {
      // The line is what the student waits for; the prompt that took the
      // place of an unrecorded draft comes after it.
      QString said = o.questionAdded.simplified();
      if (o.answerChanged && !o.answerEmpty) {
        if (!said.isEmpty()) said += said.back().isLetterOrNumber() ? QStringLiteral(". ") : QStringLiteral(" ");
        said += QStringLiteral("The answer box shows the instructions again.");
      }
      return said;
    }
    case Event::EnterResponseClick:
    case Event::SaveAsNotesClick:
      if (o.recorded) return click == Event::SaveAsNotesClick ? QStringLiteral("recorded as a note") : QStringLiteral("recorded");
      if (o.questionChanged || o.answerChanged) return QStringLiteral("nothing recorded, both boxes emptied");
      return {};
    case Event::DisplayNotesClick:
      return o.questionChanged ? QStringLiteral("notes shown in the question box") : QString();
    case Event::DisplayEverythingClick:
      return o.questionEmpty ? QStringLiteral("nothing shown yet, the question box is empty")
                             : QStringLiteral("everything so far shown in the question box");
    case Event::ClearBoxClick:
      return QStringLiteral("answer box emptied");
    case Event::PendExpClick:
      return o.timerStarted ? QStringLiteral("circles are being drawn in picture 1") : QString();
    case Event::CopyPictureClick:
      return o.pictureShown ? QStringLiteral("picture copied into picture 2")
                            : QStringLiteral("picture 1 holds no picture, picture 2 left empty");
    case Event::Load:
    case Event::QuitClick:
    case Event::NextPictureClick:
    case Event::TimerTick:
      break;
  }
  return {};
}

}  // namespace answerbook
