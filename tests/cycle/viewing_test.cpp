/*
 * Exercises the viewing clicks on a loaded fake run: showing the notes file, showing the whole run
 * so far, clearing the answer box and quitting. Showing notes adds the file's lines to workText
 * without their line breaks, then appends all of workText to the question box. A missing, faulty,
 * oversized or non-plain notes file is reported in a message. The tests also check what stays open
 * or gets recorded afterwards.
 */
#include "cycle/viewing.h"

#include <gtest/gtest.h>

#include "support/run_builder.h"
#include "form/error_trap.h"

namespace answerbook {
namespace {

using testing::Fault;
using testing::FakeRun;
using testing::FileOp;
using testing::kMasterFile;
using testing::kNotesFile;
using testing::kSendFile;

const std::string kQTag = " <-<-<-<-  Q/A:   ";
const std::string kATag = " YOUR ANSWER  ->->->->  ";

class ViewingTest : public ::testing::Test {
 protected:
  void SetUp() override { run.loadExam(); }
  FakeRun run;
};

TEST_F(ViewingTest, DisplayNotesAddsWorkTextAndTheNotesLinesToTheQuestionBox) {
  run.script({"Q"});
  run.click(Event::NextQuestionClick);
  // Trace: workText is Q after the click, and the two lines make it QL1L2; the box already showed
  // Q, so it becomes QQL1L2.
  run.world.files.files[kNotesFile] = "L1\r\nL2\r\n";
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.state().workText, "QL1L2");
  EXPECT_EQ(run.world.question.value, "QQL1L2");

  run.click(Event::DisplayNotesClick);  // again: the lines once more, and all of workText again
  EXPECT_EQ(run.state().workText, "QL1L2L1L2");
  EXPECT_EQ(run.world.question.value, "QQL1L2QL1L2L1L2");
  EXPECT_EQ(run.world.files.openFiles, 0);
}

TEST_F(ViewingTest, DisplayNotesAfterAResponseStartsWithTheResponse) {
  run.click(Event::NextQuestionClick);
  run.world.answer.value = "R";
  run.click(Event::EnterResponseClick);
  // Recording the response emptied the question box and set workText to R, so the box shows R
  // followed by the one line.
  run.world.files.files[kNotesFile] = "L1\r\n";
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.world.question.value, "RL1");
}

TEST_F(ViewingTest, AnEmptyNotesFileAddsWorkTextOnce) {
  run.state().workText = "W";
  // With no lines to add, workText stays W and is appended to the box once.
  run.world.files.files[kNotesFile] = "";
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.world.question.value, "W");
  EXPECT_EQ(run.state().workText, "W");
}

TEST_F(ViewingTest, DisplayNotesWithoutANotesFileSaysSoAndChangesNothing) {
  // No note saved yet: there is no notes file.
  run.state().workText = "W";
  run.world.question.value = "shown";
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.world.dialogs.messages, std::vector<std::string>{generalErrorMessage(err::kFileNotFound)});
  EXPECT_EQ(run.world.question.value, "shown");
  EXPECT_EQ(run.state().workText, "W");
  EXPECT_FALSE(run.ended());

  // Unreadable in the middle: nothing of it is shown.
  run.world.dialogs.messages.clear();
  // A read fault on a large notes file leaves the box and workText as they were, and no file stays
  // open.
  run.world.files.files[kNotesFile] = std::string(200000, 'n') + "\r\n";
  run.world.files.inject(Fault{FileOp::Read, "notes_", err::kDeviceIoError, 1});
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.world.dialogs.messages, std::vector<std::string>{generalErrorMessage(err::kDeviceIoError)});
  EXPECT_EQ(run.world.question.value, "shown");
  EXPECT_EQ(run.state().workText, "W");
  EXPECT_EQ(run.world.files.openFiles, 0);
}

// A notes file longer than real notes ever are (or one that never ends) is
// read only up to 16 MiB, and the student is told so; a file of exactly
// 16 MiB is shown whole, without a word.
TEST_F(ViewingTest, DisplayNotesShowsAtMost16MiBAndSaysSo) {
  constexpr std::size_t kMiB = 1024 * 1024;
  // Each line is 1022 bytes plus CR LF, 1024 in all, so 16 × 1024 lines make exactly 16 MiB. With
  // the breaks removed, the shown text is 16 × 1024 × 1022 bytes.
  const std::string line = std::string(1022, 'n') + "\r\n";
  std::string sixteen;
  for (std::size_t i = 0; i < 16 * 1024; ++i) sixteen += line;
  ASSERT_EQ(sixteen.size(), 16 * kMiB);
  const std::string shown(16 * 1024 * 1022, 'n');

  run.state().workText = "W";
  run.world.files.files[kNotesFile] = sixteen;
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.state().workText, "W" + shown);
  EXPECT_TRUE(run.world.dialogs.messages.empty());

  run.state().workText = "W";
  run.world.question.value = "";
  // One line past 16 MiB: the same text is shown, the extra line is left out, and a single message
  // says why.
  run.world.files.files[kNotesFile] = sixteen + "more notes\r\n";
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.state().workText, "W" + shown);
  EXPECT_EQ(run.world.question.value, "W" + shown);
  EXPECT_EQ(run.world.dialogs.messages,
            std::vector<std::string>{"The notes file is longer than 16 MiB: only its first 16 MiB are shown."});
  EXPECT_FALSE(run.ended());
  EXPECT_EQ(run.world.files.openFiles, 0);
}

// A notes file that is not a plain file of its own (a pipe, a link) is named
// in the message, and nothing of it is shown.
TEST_F(ViewingTest, DisplayNotesOnANotesFileThatIsNotAPlainFileNamesIt) {
  run.state().workText = "W";
  run.world.question.value = "shown";
  run.world.files.files[kNotesFile] = "L1\r\n";
  // Marked as not a plain file, the notes file brings message 75 followed by its own name.
  run.world.files.notPlain.insert(kNotesFile);
  run.click(Event::DisplayNotesClick);
  EXPECT_EQ(run.world.dialogs.messages,
            std::vector<std::string>{generalErrorMessage(75) + "\r\n\r\nThe file " + kNotesFile +
                                     " is not a plain file of its own, so nothing was read from it or written to it."});
  EXPECT_EQ(run.world.question.value, "shown");
  EXPECT_EQ(run.state().workText, "W");
}

TEST_F(ViewingTest, DisplayEverythingShowsTheRunNewestFirst) {
  // Before any line or answer, cumulativeText is empty, so the box becomes empty.
  run.click(Event::DisplayEverythingClick);
  EXPECT_EQ(run.world.question.value, "") << "nothing shown or answered yet";

  run.script({"A", "B"});
  run.click(Event::NextQuestionClick);
  run.click(Event::NextQuestionClick);
  run.world.answer.value = "R";
  run.click(Event::EnterResponseClick);
  run.world.question.value = "replaced";
  run.click(Event::DisplayEverythingClick);
  // The box is replaced, not appended to: the answer tag with R, then B, then A, newest first.
  EXPECT_EQ(run.world.question.value, kATag + "R" + kQTag + "B" + kQTag + "A");
}

TEST_F(ViewingTest, ClearBoxEmptiesOnlyTheAnswerBox) {
  run.script({"Q"});
  run.click(Event::NextQuestionClick);
  run.world.answer.value = "draft";
  run.click(Event::ClearBoxClick);
  EXPECT_EQ(run.world.answer.value, "");
  EXPECT_EQ(run.world.question.value, "Q");
  EXPECT_EQ(run.state().awaitingResponse, true);

  // An empty answer is an answer: it is recorded.
  run.click(Event::EnterResponseClick);
  // The response marker line is followed at once by the empty answer and its line break.
  EXPECT_NE(run.file(kSendFile).find("RESPONSE -->  \r\n\r\n"), std::string::npos);
}

TEST_F(ViewingTest, QuitEndsTheProgramAndUnrecordedTextIsNotRecorded) {
  run.click(Event::NextQuestionClick);
  const std::string master = run.file(kMasterFile);
  run.world.answer.value = "not recorded";
  // The typed answer is dropped: quitting writes nothing to the master file and shows no message.
  run.click(Event::QuitClick);
  EXPECT_TRUE(run.ended());
  EXPECT_TRUE(run.world.dialogs.messages.empty());
  EXPECT_EQ(run.file(kMasterFile), master);
}

}  // namespace
}  // namespace answerbook
