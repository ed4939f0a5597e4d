/*
 * Picks the spoken summary for a click by comparing the handler that ran with each announced
 * button's handler in turn. It then reads the ClickOutcome that the window gathered once the click
 * was over. A handler that matches none of them gets the empty text.
 */
#include "window/announcements.h"

#include "cycle/next_question.h"
#include "cycle/recording.h"
#include "cycle/viewing.h"
#include "routines/picture_panel.h"

namespace answerbook {

QString announcementFor(Handler clicked, const ClickOutcome& o) {
  if (clicked == cmdNextQuestion_Click) {
    // The line is what the student waits for; the prompt that took the
    // place of an unrecorded draft comes after it.
    QString said = o.questionAdded.simplified();
    if (o.answerChanged && !o.answerEmpty) {
      // The separator depends on how the added line ends: "What is 2+2" becomes "What is 2+2. The
      // answer box…", while "Why?" becomes "Why? The answer box…".
      if (!said.isEmpty()) said += said.back().isLetterOrNumber() ? QStringLiteral(". ") : QStringLiteral(" ");
      said += QStringLiteral("The answer box shows the instructions again.");
    }
    return said;
  }
  if (clicked == cmd_enter_response_Click || clicked == cmd_save_as_notes_Click) {
    if (o.recorded) {
      return clicked == cmd_save_as_notes_Click ? QStringLiteral("recorded as a note") : QStringLiteral("recorded");
    }
    // Nothing was recorded, so a change to either box can only mean the click emptied both.
    if (o.questionChanged || o.answerChanged) return QStringLiteral("nothing recorded, both boxes emptied");
    return {};
  }
  if (clicked == cmd_display_note_file_Click) {
    return o.questionChanged ? QStringLiteral("notes shown in the question box") : QString();
  }
  if (clicked == cmd_displayCumulativeText_Click) {
    return o.questionEmpty ? QStringLiteral("nothing shown yet, the question box is empty")
                           : QStringLiteral("everything so far shown in the question box");
  }
  if (clicked == cmd_clear_answer_box_Click) return QStringLiteral("answer box emptied");
  if (clicked == cmd_pend_exp_Click) {
    return o.timerStarted ? QStringLiteral("circles are being drawn in picture 1") : QString();
  }
  if (clicked == cmd_copy_picture_Click) {
    return o.pictureShown ? QStringLiteral("picture copied into picture 2")
                          : QStringLiteral("picture 1 holds no picture, picture 2 left empty");
  }
  return {};
}

}  // namespace answerbook
