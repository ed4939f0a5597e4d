/*
 * Checks announcementOf, which turns an EventReport into the words a listener hears after a click.
 * The first test feeds it hand-made reports and pins the wording for each field. The second walks
 * a FakeRun click by click, so each report comes from what the handlers really did. A report with
 * nothing set yields an empty string, and so does a click whose failure was shown in a message
 * box.
 */
#include "ui/announcements.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/run_builder.h"

namespace answerbook {
namespace {

using Recording = EventReport::Recording;
using Viewing = EventReport::Viewing;
using PictureCopy = EventReport::PictureCopy;

// A report with one thing done.
template <typename Field>
EventReport reportWith(Field EventReport::*field, Field value) {
  // Starts from a default report, so only the one field named through the member pointer differs
  // from the routine "nothing shown" case.
  EventReport report;
  report.*field = value;
  return report;
}

// The line is passed as raw bytes, so code-page characters of the upper half can be tested as
// written.
EventReport lineShown(const char* line, bool instructionsBack = false) {
  EventReport report;
  report.lineShown = line;
  report.instructionsBack = instructionsBack;
  return report;
}

// What a listener hears from each report a click can give.
TEST(Announcements, SayWhatAClickDidInAFewWords) {
  // The cases fix the joining rules. Blank runs, CR LF, tab and the code-page byte the first case
  // calls white space all become one blank, with the ends trimmed: "  The problem order is A1.
  // Copy\r\nthe\t\xA0first  " gives "The problem order is A1. Copy the first". A full stop goes
  // before the instructions sentence only after a letter or digit. A line already ending in one, a
  // closing bracket or a sign gets none, and a blank-only line drops out.
  const struct {
    const char* what;
    EventReport report;
    const char* heard;
  } cases[] = {
      {"the new line, white space as single blanks",
       lineShown("  The problem order is A1.  Copy\r\nthe\t\xA0" "first  "), "The problem order is A1. Copy the first"},
      {"the new line, then the instructions back in place of a draft", lineShown("The third line.", true),
       "The third line. The answer box shows the instructions again."},
      {"the instructions back after a line without a full stop", lineShown("001.  Final Exam", true),
       "001. Final Exam. The answer box shows the instructions again."},
      {"... or ending in a letter of the code page's upper half", lineShown("Dvor\xE1k", true),
       "Dvor\xE1k. The answer box shows the instructions again."},
      {"... or in a superscript digit", lineShown("x\xB2", true),
       "x\xB2. The answer box shows the instructions again."},
      {"... but not after a closing bracket", lineShown("(see above)", true),
       "(see above) The answer box shows the instructions again."},
      {"... nor after a sign of the upper half", lineShown("5 \x80", true),
       "5 \x80 The answer box shows the instructions again."},
      {"the instructions back and no new line", lineShown("", true), "The answer box shows the instructions again."},
      {"a line of blanks only, then the instructions", lineShown(" \r\n ", true),
       "The answer box shows the instructions again."},
      {"a routine line: nothing shown", EventReport{}, ""},
      {"a response on disk", reportWith(&EventReport::recording, Recording::Response), "recorded"},
      {"a note on disk", reportWith(&EventReport::recording, Recording::Note), "recorded as a note"},
      {"only the instructions in the answer box", reportWith(&EventReport::recording, Recording::OnlyInstructions),
       "nothing recorded, both boxes emptied"},
      {"the notes", reportWith(&EventReport::viewing, Viewing::Notes), "notes shown in the question box"},
      {"everything", reportWith(&EventReport::viewing, Viewing::Everything),
       "everything so far shown in the question box"},
      {"everything, before anything was shown", reportWith(&EventReport::viewing, Viewing::NothingYet),
       "nothing shown yet, the question box is empty"},
      {"clear box", reportWith(&EventReport::answerEmptied, true), "answer box emptied"},
      {"the timer started", reportWith(&EventReport::timerStarted, true), "circles are being drawn in picture 1"},
      {"a picture copied", reportWith(&EventReport::pictureCopy, PictureCopy::Copied), "picture copied into picture 2"},
      {"no picture to copy", reportWith(&EventReport::pictureCopy, PictureCopy::NoPicture),
       "picture 1 holds no picture, picture 2 left empty"},
  };
  // SCOPED_TRACE tags a failure with the case's description.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(announcementOf(c.report), c.heard);
  }
}

// The loop walked click by click on the fakes: what each click reports, and
// so what a listener hears, comes from what the click did.
TEST(Announcements, AStudentHearsWhatEachClickDid) {
  testing::FakeRun run;
  run.loadExam();
  // The empty script line and the line starting with a backquote are never announced, so the third
  // NextQuestion click speaks "Third line.".
  run.script({"First line of the script.", "", "Second line.", "`routine graph1", "Third line.", "Fourth line."}, 0);
  // Each click's report goes straight to announcementOf, so a check covers both the handler and
  // the wording.
  const auto heard = [&](Event click) { return announcementOf(run.click(click)); };

  // Before any NextQuestion click the question box is empty, which has its own wording.
  EXPECT_EQ(heard(Event::DisplayEverythingClick), "nothing shown yet, the question box is empty");
  EXPECT_EQ(heard(Event::NextQuestionClick), "First line of the script.");
  run.world.answer.value = "my answer";
  EXPECT_EQ(heard(Event::EnterResponseClick), "recorded");
  EXPECT_EQ(heard(Event::NextQuestionClick), "Second line.");
  EXPECT_EQ(heard(Event::NextQuestionClick), "Third line. The answer box shows the instructions again.")
      << "the routine line between them is run, not shown";
  // The answer box still holds the instructions restored by the previous click, so nothing is
  // recorded.
  EXPECT_EQ(heard(Event::EnterResponseClick), "nothing recorded, both boxes emptied");

  // A file that fails: the message box speaks, the click says nothing.
  run.world.answer.value = "a note";
  // Makes the next write to a file whose name starts "notes_" fail with disk full.
  run.world.files.inject(testing::Fault{testing::FileOp::Write, "notes_", err::kDiskFull});
  // The failed save reports nothing; its only trace is the one message box checked below.
  EXPECT_EQ(heard(Event::SaveAsNotesClick), "");
  ASSERT_EQ(run.world.dialogs.messages.size(), 1u);
  // The same click now succeeds, so the fault hits that one write only.
  EXPECT_EQ(heard(Event::SaveAsNotesClick), "recorded as a note");
  EXPECT_EQ(heard(Event::DisplayNotesClick), "notes shown in the question box");
  EXPECT_EQ(heard(Event::DisplayEverythingClick), "everything so far shown in the question box");
  EXPECT_EQ(heard(Event::ClearBoxClick), "answer box emptied");
  EXPECT_EQ(heard(Event::PendExpClick), "circles are being drawn in picture 1");
  // A second PendExp click while the timer runs has no report, and neither does its tick.
  EXPECT_EQ(heard(Event::PendExpClick), "") << "the timer already runs";
  EXPECT_EQ(heard(Event::TimerTick), "");
  EXPECT_EQ(heard(Event::CopyPictureClick), "picture 1 holds no picture, picture 2 left empty");
  // A one-by-one picture with a single pixel, so picture 1 now has something to copy.
  run.world.picture1.stored = Picture{1, 1, {0xff00ff00}};
  EXPECT_EQ(heard(Event::CopyPictureClick), "picture copied into picture 2");
  EXPECT_EQ(heard(Event::NextPictureClick), "");
  EXPECT_EQ(heard(Event::QuitClick), "");
  EXPECT_TRUE(run.ended());
}

}  // namespace
}  // namespace answerbook
