#include "cycle/recording.h"

#include <gtest/gtest.h>

#include <map>

#include "support/run_builder.h"
#include "form/error_trap.h"

namespace answerbook {
namespace {

using testing::Fault;
using testing::FakeRun;
using testing::FileOp;
using testing::kHome;
using testing::kMasterFile;
using testing::kNotesFile;
using testing::kSendFile;


const std::string kDivider = "......!!!!!!!!...................................\r\n";
const std::string kClosing = ".................................................\r\n";
const std::string kBlanks(36, ' ');
const std::string kAnswerTag = " YOUR ANSWER  ->->->->  ";

// A loaded run whose question box shows the line "Question one"; the files' content
// so far is remembered, so that each test sees only what its clicks added.
class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.loadExam();
    run.script({"Question one"});
    run.click(Event::NextQuestionClick);
    run.world.clock.now = "14:06:10";
    for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) before[f] = run.file(f);
  }

  std::string added(const std::string& path) { return run.file(path).substr(before[path].size()); }
  void type(const std::string& text) { run.world.answer.value = text; }

  std::string responseEntry(const std::string& question, const std::string& response, bool master,
                            const std::string& number = "10000") {
    return kDivider + kBlanks + "14:06:10\r\n" + (master ? "\r\n\r\n`questionNumber " + number + " \r\n" : "") +
           question + "\r\n" + kDivider + "RESPONSE -->  \r\n" + response + "\r\n" + kClosing;
  }

  std::string notesEntry(const std::string& question, const std::string& note) {
    return kDivider + kBlanks + "14:06:10\r\n" + kBlanks + "03-07-200414:06:10\r\n" + question + "\r\n" + kDivider +
           "NOTES -------> " + note + "\r\n" + kClosing;
  }

  FakeRun run;
  std::map<std::string, std::string> before;
};

TEST_F(RecordingTest, AResponseEntryGoesToTheMasterAndSendFiles) {
  type("My answer");
  run.click(Event::EnterResponseClick);
  EXPECT_EQ(added(kMasterFile), responseEntry("Question one", "My answer", true));
  EXPECT_EQ(added(kSendFile), responseEntry("Question one", "My answer", false));
  EXPECT_FALSE(run.world.files.exists(kNotesFile));
  EXPECT_EQ(run.world.question.value, "");
  EXPECT_EQ(run.world.answer.value, "");
  EXPECT_EQ(run.state().awaitingResponse, false);
  EXPECT_EQ(run.state().workText, "My answer");
  EXPECT_EQ(run.state().cumulativeText.substr(0, kAnswerTag.size() + 9), kAnswerTag + "My answer");
}

TEST_F(RecordingTest, ANotesEntryGoesToAllThreeFiles) {
  type("remember this");
  run.click(Event::SaveAsNotesClick);
  for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
    EXPECT_EQ(added(f), notesEntry("Question one", "remember this")) << f;
  }
  EXPECT_EQ(run.state().workText, "NOTES -------> remember this");
  EXPECT_EQ(run.state().cumulativeText.substr(0, kAnswerTag.size() + 28), kAnswerTag + "NOTES -------> remember this");
  EXPECT_EQ(run.world.answer.value, "");
}

TEST_F(RecordingTest, EveryEntryIsOnDiskWhenTheClickIsOverAndNoFileStaysOpen) {
  type("a");
  run.click(Event::EnterResponseClick);
  type("b");
  run.click(Event::SaveAsNotesClick);
  for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
    EXPECT_EQ(run.world.files.synced[f], run.file(f).size()) << f;
  }
  EXPECT_EQ(run.world.files.openFiles, 0);
}

TEST_F(RecordingTest, ResponsesKeepTheirOwnLineBreaksAndMayBeEmpty) {
  const std::string cases[] = {"", "line one\r\nline two", "\r\n", "ends with a break\r\n"};
  for (const std::string& response : cases) {
    const std::size_t start = run.file(kSendFile).size();
    type(response);
    run.click(Event::EnterResponseClick);
    EXPECT_EQ(run.file(kSendFile).substr(start), responseEntry("Question one", response, false));
  }
}

TEST_F(RecordingTest, AnAnswerBoxThatStillShowsThePromptRecordsNothing) {
  run.script({"Question one", "Question two"});
  run.click(Event::NextQuestionClick);
  run.click(Event::NextQuestionClick);  // moving on puts the prompt into the answer box
  ASSERT_EQ(run.world.answer.value, run.state().answerPrompt);
  const std::string cumulative = run.state().cumulativeText;
  for (Event click : {Event::EnterResponseClick, Event::SaveAsNotesClick}) {
    run.world.answer.value = run.state().answerPrompt;
    run.world.question.value = "question";
    run.click(click);
    EXPECT_EQ(run.world.question.value, "");
    EXPECT_EQ(run.world.answer.value, "");
    EXPECT_EQ(run.state().awaitingResponse, true);
    EXPECT_EQ(run.state().cumulativeText, cumulative);
  }
  EXPECT_EQ(added(kMasterFile), "");
  EXPECT_EQ(added(kSendFile), "");

  // One character more, and it is an answer like any other.
  type(run.state().answerPrompt + "!");
  run.click(Event::EnterResponseClick);
  EXPECT_NE(added(kMasterFile).find(run.state().answerPrompt + "!\r\n"), std::string::npos);
}

TEST_F(RecordingTest, TheNumberLineCarriesAssignmentAndQuestionNumber) {
  struct Case {
    std::string assignment, questionLine, number;
  };
  const Case cases[] = {
      {"001", "plain line", "10000"},
      {"012", "`q5 fifth", "120005"},
      {"001", "`Q 12", "10012"},
      {"1.5", "plain", "15000"},
  };
  for (const Case& c : cases) {
    FakeRun r;
    r.loadExam();
    r.world.clock.now = "14:06:10";
    r.state().assignmentNumber = c.assignment;
    r.script({c.questionLine});
    r.click(Event::NextQuestionClick);
    const std::size_t start = r.file(kMasterFile).size();
    r.world.answer.value = "x";
    r.click(Event::EnterResponseClick);
    EXPECT_EQ(r.file(kMasterFile).substr(start), responseEntry(c.questionLine, "x", true, c.number));
  }

  // The question number stays until the next question-number line.
  run.script({"`q3", "plain"});
  for (int i = 0; i < 2; ++i) run.click(Event::NextQuestionClick);
  const std::size_t start = run.file(kMasterFile).size();
  type("y");
  run.click(Event::EnterResponseClick);
  EXPECT_EQ(run.file(kMasterFile).substr(start), responseEntry("plain", "y", true, "10003"));
}

TEST_F(RecordingTest, BeforeAnyLineTheQuestionIsEmpty) {
  FakeRun fresh;
  fresh.loadExam();
  const std::size_t start = fresh.file(kMasterFile).size();
  fresh.world.answer.value = "early";
  fresh.click(Event::EnterResponseClick);
  EXPECT_NE(fresh.file(kMasterFile).substr(start).find("`questionNumber 10000 \r\n\r\n" + kDivider), std::string::npos);
}

// A file that cannot be opened or written: the student is told, keeps every
// word typed, and can try again. The entry goes to every file of the click
// or to none: what the earlier files took is cut off them again, so that the
// retry leaves the entry exactly once in each.
TEST_F(RecordingTest, AFailedRecordingLosesNothingAndCanBeTriedAgain) {
  const Fault faults[] = {
      {FileOp::Open, "masterFile_", err::kPathNotFound},  {FileOp::Open, "send_", err::kPermissionDenied},
      {FileOp::Open, "notes_", err::kPermissionDenied},   {FileOp::Write, "masterFile_", err::kDiskFull},
      {FileOp::Write, "send_", err::kDiskFull},           {FileOp::Write, "notes_", err::kDiskFull},
      {FileOp::Sync, "masterFile_", err::kDeviceIoError}, {FileOp::Sync, "send_", err::kDeviceIoError},
      {FileOp::Sync, "notes_", err::kDeviceIoError},      {FileOp::Tail, "send_", err::kDeviceIoError},
      {FileOp::Tail, "notes_", err::kDeviceIoError},      {FileOp::SyncFolder, "zelmwork", err::kDeviceIoError},
      {FileOp::Close, "masterFile_", err::kDeviceIoError}, {FileOp::Close, "send_", err::kDeviceIoError},
  };
  for (Event click : {Event::EnterResponseClick, Event::SaveAsNotesClick}) {
    for (const Fault& fault : faults) {
      if (click == Event::EnterResponseClick && fault.pathPart == "notes_") continue;  // not its file
      // Only the new notes file needs its name synced.
      if (click == Event::EnterResponseClick && fault.op == FileOp::SyncFolder) continue;
      FakeRun r;
      r.loadExam();
      r.script({"Question one"});
      r.click(Event::NextQuestionClick);
      r.world.clock.now = "14:06:10";
      const std::string question = r.world.question.value;
      const std::string cumulative = r.state().cumulativeText;
      std::map<std::string, std::string> start;
      for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) start[f] = r.file(f);
      r.world.files.inject(fault);
      r.world.answer.value = "my careful answer";
      r.click(click);

      const std::string what = std::string(click == Event::EnterResponseClick ? "response" : "note") + " / " +
                               fault.pathPart + " / " + std::to_string(static_cast<int>(fault.op));
      EXPECT_FALSE(r.ended()) << what;
      EXPECT_EQ(r.world.dialogs.messages, std::vector<std::string>{generalErrorMessage(fault.error)}) << what;
      EXPECT_EQ(r.world.answer.value, "my careful answer") << what;
      EXPECT_EQ(r.world.question.value, question) << what;
      EXPECT_EQ(r.state().awaitingResponse, true) << what;
      EXPECT_EQ(r.state().cumulativeText, cumulative) << what;
      EXPECT_FALSE(r.form->slots.anyOpen()) << what;
      EXPECT_EQ(r.world.files.openFiles, 0) << what;
      for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
        EXPECT_EQ(r.file(f), start[f]) << what << ": the failed click left bytes in " << f;
        EXPECT_EQ(r.world.files.durable[f], start[f]) << what << ": " << f << " on disk";
      }

      // The fault is gone: the same click records the answer, once in each file.
      r.click(click);
      EXPECT_EQ(r.world.answer.value, "") << what;
      EXPECT_EQ(r.state().awaitingResponse, false) << what;
      const bool note = click == Event::SaveAsNotesClick;
      for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
        const std::string grown = r.file(f).substr(start[f].size());
        std::string want;
        if (note) want = notesEntry("Question one", "my careful answer");
        if (!note && f != kNotesFile) want = responseEntry("Question one", "my careful answer", f == kMasterFile);
        EXPECT_EQ(grown, want) << what << ": " << f;
      }
    }
  }
}

// A record file that is not a plain file of its own (a link or a pipe that
// another student put in the LAN folder) refuses the click with 75, and the
// message names it; no file takes any part of the entry, the answer stays,
// and once the file is sound the same click records the entry once.
TEST_F(RecordingTest, ARecordFileThatIsNotAPlainFileIsNamedAndTakesNothing) {
  const std::string naming = " is not a plain file of its own, so nothing was read from it or written to it.";
  for (const Event click : {Event::EnterResponseClick, Event::SaveAsNotesClick}) {
    const bool note = click == Event::SaveAsNotesClick;
    for (const std::string& refused : {kMasterFile, kSendFile, kNotesFile}) {
      if (!note && refused == kNotesFile) continue;
      const std::string what = (note ? "note, " : "response, ") + refused;
      FakeRun r;
      r.loadExam();
      r.script({"Question one"});
      r.click(Event::NextQuestionClick);
      r.world.clock.now = "14:06:10";
      std::map<std::string, std::string> start;
      for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) start[f] = r.file(f);
      r.world.files.notPlain.insert(refused);
      r.world.answer.value = "my careful answer";
      r.click(click);

      EXPECT_EQ(r.world.dialogs.messages,
                std::vector<std::string>{generalErrorMessage(75) + "\r\n\r\nThe file " + refused + naming})
          << what;
      EXPECT_EQ(r.world.answer.value, "my careful answer") << what;
      for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
        EXPECT_EQ(r.file(f), start[f]) << what << ": bytes in " << f;
      }

      r.world.files.notPlain.clear();
      r.click(click);
      EXPECT_EQ(r.world.dialogs.messages.size(), 1u) << what;
      for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
        std::string want;
        if (note) want = notesEntry("Question one", "my careful answer");
        if (!note && f != kNotesFile) want = responseEntry("Question one", "my careful answer", f == kMasterFile);
        EXPECT_EQ(r.file(f).substr(start[f].size()), want) << what << ": " << f;
      }
    }
  }
}

// Where an entry cannot be taken back, it stays whole: another program
// appended to the file after it, or the file can no longer be cut. The
// student is told about the failure that stopped the click.
TEST_F(RecordingTest, AnEntryThatCannotBeTakenBackStaysWhole) {
  const std::string other = "a line another program appended\r\n";
  struct Case {
    const char* what;
    bool otherAppends;
    Fault cutFault;
    std::string masterAfter;  // what the master file gains
  };
  const Case cases[] = {
      {"appended to after the entry", true, {FileOp::Cut, "none", 0},
       responseEntry("Question one", "kept", true) + other},
      {"cannot be cut", false, {FileOp::Cut, "masterFile_", err::kPathFileAccessError},
       responseEntry("Question one", "kept", true)},
      {"taken back", false, {FileOp::Cut, "none", 0}, ""},
  };
  for (const Case& c : cases) {
    FakeRun r;
    r.loadExam();
    r.script({"Question one"});
    r.click(Event::NextQuestionClick);
    r.world.clock.now = "14:06:10";
    const std::string master = r.file(kMasterFile);
    const std::string send = r.file(kSendFile);
    r.world.files.inject({FileOp::Write, "send_", err::kDiskFull});
    r.world.files.inject(c.cutFault);
    if (c.otherAppends) {
      r.world.files.beforeOperation = [&r, &other](FileOp op, const std::string& path) {
        if (op == FileOp::Write && path == kSendFile) r.world.files.files[kMasterFile] += other;
      };
    }
    r.world.answer.value = "kept";
    r.click(Event::EnterResponseClick);
    EXPECT_EQ(r.world.dialogs.messages, std::vector<std::string>{generalErrorMessage(err::kDiskFull)}) << c.what;
    EXPECT_EQ(r.world.answer.value, "kept") << c.what;
    EXPECT_EQ(r.file(kMasterFile), master + c.masterAfter) << c.what;
    EXPECT_EQ(r.file(kSendFile), send) << c.what;
  }
}

// An entry after a file that a crash left ending inside a line starts on a
// line of its own; the torn bytes stay as they are.
TEST_F(RecordingTest, AnEntryAfterATornLineStartsOnALineOfItsOwn) {
  struct Case {
    const char* what;
    std::string torn, between;
  };
  const Case cases[] = {
      {"whole lines", "", ""},
      {"cut inside a line", "......!!!!!!!!....", "\r\n"},
      {"cut between CR and LF", "NOTES -------> half\r", "\n"},
  };
  for (const Case& c : cases) {
    for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
      run.world.files.files[f] = before[f] = run.file(f) + c.torn;
    }
    run.world.files.folders.insert(kHome);
    type(c.what);
    run.click(Event::SaveAsNotesClick);
    for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
      EXPECT_EQ(added(f), c.between + notesEntry("Question one", c.what)) << c.what << ": " << f;
      before[f] = run.file(f);
    }
  }
}

// A file the student may append to but not read (a drop box on a share)
// still takes every entry.
TEST_F(RecordingTest, AFileThatCannotBeReadStillTakesItsEntries) {
  run.world.files.writeOnly = {kSendFile, kNotesFile};
  type("dropped in");
  run.click(Event::SaveAsNotesClick);
  EXPECT_TRUE(run.world.dialogs.messages.empty());
  for (const std::string& f : {kMasterFile, kSendFile, kNotesFile}) {
    EXPECT_EQ(added(f), notesEntry("Question one", "dropped in")) << f;
  }
}

}  // namespace
}  // namespace answerbook
