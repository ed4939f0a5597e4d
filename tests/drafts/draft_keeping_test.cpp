#include "drafts/draft_keeping.h"

#include <gtest/gtest.h>

#include "drafts/draft_file.h"
#include "support/run_builder.h"

namespace answerbook {
namespace {

using testing::DraftFault;
using testing::DraftOp;
using testing::Fault;
using testing::FakeRun;
using testing::FileOp;
using testing::kMasterFile;
using testing::kNotesFile;
using testing::kSendFile;

const std::string kStudent = "First_Middle_Last";
const std::string kFolder = "C:\\Users\\student\\AppData\\Local\\answerbook";
const std::string kLine = "Copy the first problem and solve it.  ";

const std::string kCannotKeep =
    "Your answer cannot be kept in the folder C:\\Users\\student\\AppData\\Local\\answerbook, where the program "
    "keeps what you type until you record it, so it would be lost if the computer stopped now.  It stays in the "
    "answer box, and Enter Response and Save as Notes record it as usual.  This message is not shown again.";

// A run of First Middle Last with the line kLine shown.
class DraftKeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.world.clock.now = "14:05:00";
    run.loadExam();
    run.script({kLine, "The second line."});
    run.click(Event::NextQuestionClick);
    run.world.clock.now = "14:06:10";
  }

  // What the student types: the box changes, the window says so.
  void type(const std::string& text) {
    run.world.answer.value = text;
    run.click(Event::AnswerChange);
  }
  // The timer's tick, as the window delivers it: a one-shot timer is off by then.
  void tick() {
    run.world.draftTimer.on = false;
    run.click(Event::DraftTick);
  }
  // The program started again: a new window, whose boxes are empty.
  void startAgain() {
    run.restart();
    run.world.answer.value.clear();
    run.world.question.value.clear();
  }
  std::optional<Draft> kept() {
    const auto it = run.world.drafts.drafts.find(kStudent);
    if (it == run.world.drafts.drafts.end()) return std::nullopt;
    return draftOf(it->second);
  }
  const std::vector<std::string>& messages() { return run.world.dialogs.messages; }

  FakeRun run;
};

TEST_F(DraftKeepingTest, TheTickKeepsTheAnswerWithItsLineAndTime) {
  type("The slope is 3/4");
  EXPECT_FALSE(kept()) << "nothing before the tick";
  tick();
  EXPECT_EQ(kept(), (Draft{"The slope is 3/4", kLine, "03-07-2004", "14:06:10"}));
  EXPECT_TRUE(messages().empty());
}

// The first change starts the timer; more typing does not start it again,
// so that a student who types without a pause is still kept every interval.
TEST_F(DraftKeepingTest, TheFirstChangeStartsTheTimerAndTypingOnDoesNotRestartIt) {
  EXPECT_FALSE(run.world.draftTimer.on);
  type("T");
  EXPECT_TRUE(run.world.draftTimer.on);
  type("Th");
  type("The");
  EXPECT_EQ(run.world.draftTimer.starts, 1);
  tick();
  EXPECT_EQ(kept()->text, "The");
  EXPECT_FALSE(run.world.draftTimer.on) << "nothing more to keep";
  type("The s");
  EXPECT_EQ(run.world.draftTimer.starts, 2);
  tick();
  EXPECT_EQ(kept()->text, "The s");
}

TEST_F(DraftKeepingTest, WhatIsKeptAlreadyEmptyOrTheInstructionsIsNotKept) {
  type("An answer");
  tick();
  // Changed and changed back: the same text.
  type("An answer!");
  type("An answer");
  tick();
  EXPECT_EQ(run.world.drafts.keeps, 1);

  // Emptied by hand, or the instructions pasted back: the draft goes.
  for (const std::string& text : {std::string(), run.state().answerPrompt}) {
    type("Something");
    tick();
    ASSERT_TRUE(kept());
    type(text);
    tick();
    EXPECT_FALSE(kept()) << text;
  }
  EXPECT_EQ(run.world.drafts.keeps, 3);
}

// Every way the student decides what becomes of the answer takes the draft
// away before the click is over, so that a recorded answer never comes back.
TEST_F(DraftKeepingTest, TheDraftGoesWhenTheStudentDecides) {
  const struct {
    const char* what;
    Event click;
    bool prompt;  // the box holds the instructions when clicked
  } cases[] = {
      {"Enter Response", Event::EnterResponseClick, false},
      {"Save as Notes", Event::SaveAsNotesClick, false},
      {"clear box", Event::ClearBoxClick, false},
      {"Enter Response on the instructions", Event::EnterResponseClick, true},
      {"Next Question / Answer: the instructions come back", Event::NextQuestionClick, false},
      {"quit program", Event::QuitClick, false},
      {"the close box", Event::CloseBox, false},
  };
  for (const auto& c : cases) {
    FakeRun r;
    r.loadExam();
    r.script({kLine, "The second line."});
    r.click(Event::NextQuestionClick);
    r.world.answer.value = "My answer";
    r.click(Event::AnswerChange);
    r.world.draftTimer.on = false;
    r.click(Event::DraftTick);
    ASSERT_EQ(r.world.drafts.drafts.count(kStudent), 1u) << c.what;
    if (c.prompt) r.world.answer.value = r.state().answerPrompt;
    r.world.drafts.holding = true;  // a slow disk: the click must wait for it
    r.click(c.click);
    EXPECT_EQ(r.world.drafts.drafts.count(kStudent), 0u) << c.what;
    EXPECT_EQ(r.world.drafts.durable.count(kStudent), 0u) << c.what << ": not on the disk for good";
    EXPECT_TRUE(r.world.dialogs.messages.empty()) << c.what;
  }
}

// The draft stays when the program ends without the student deciding: the
// desktop session ends (the window ends the form from outside), or the
// program ends by itself; and when the click that would record it fails.
TEST_F(DraftKeepingTest, TheDraftStaysWhenTheProgramEndsOtherwiseOrRecordingFails) {
  type("My answer");
  tick();
  run.world.files.inject(Fault{FileOp::Write, "send_", err::kDiskFull});
  run.click(Event::EnterResponseClick);
  EXPECT_EQ(kept()->text, "My answer") << "the entry was not recorded";
  EXPECT_EQ(run.world.answer.value, "My answer");

  run.form->close();
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(kept()->text, "My answer");

  // A routine line ends the program by itself.
  FakeRun ending;
  ending.loadExam();
  ending.script({"`routine exitprog"});
  ending.world.answer.value = "Typed before the routine ended the program";
  ending.click(Event::AnswerChange);
  ending.world.draftTimer.on = false;
  ending.click(Event::DraftTick);
  ending.world.drafts.holding = true;
  ending.click(Event::NextPictureClick);
  EXPECT_TRUE(ending.ended());
  ending.world.drafts.runHeld();
  EXPECT_EQ(draftOf(ending.world.drafts.drafts.at(kStudent))->text, "Typed before the routine ended the program");
}

TEST_F(DraftKeepingTest, NothingIsKeptBeforeTheLoadIsOver) {
  FakeRun fresh;
  fresh.world.answer.value = "typed early";
  fresh.click(Event::AnswerChange);
  fresh.click(Event::DraftTick);
  EXPECT_FALSE(fresh.world.draftTimer.on);
  EXPECT_EQ(fresh.world.drafts.keeps, 0);
}

// The draft is back at the next start of the same student, with a message;
// the entry recorded from it names the line it answered.
TEST_F(DraftKeepingTest, TheNextStartOfTheSameStudentGetsTheDraftBack) {
  type("The slope is 3/4,\r\nas the graph shows");
  tick();
  startAgain();
  run.world.clock.now = "16:00:00";
  run.loadExam();
  EXPECT_EQ(run.world.answer.value, "The slope is 3/4,\r\nas the graph shows");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages().back(),
            "The answer you were typing when the program last ended was kept, and it is back in the answer box.  "
            "You typed it on 03-07-2004 at 14:06:10, answering the line:\r\n\r\n"
            "Copy the first problem and solve it.  \r\n\r\n"
            "Record it with Enter Response or Save as Notes before you click Next Question / Answer, or empty the "
            "box with clear box.");
  const std::string master = run.file(kMasterFile);
  EXPECT_EQ(master.find("RESPONSE"), std::string::npos) << "nothing is recorded by itself";

  run.click(Event::EnterResponseClick);
  const std::string entry = run.file(kMasterFile).substr(master.size());
  EXPECT_NE(entry.find("\r\n" + kLine + "\r\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("RESPONSE -->  \r\nThe slope is 3/4,\r\nas the graph shows\r\n"), std::string::npos) << entry;
  EXPECT_FALSE(kept());

  startAgain();
  run.loadExam();
  EXPECT_EQ(run.world.answer.value, "") << "recorded: not back again";
}

TEST_F(DraftKeepingTest, ADraftTypedBeforeTheFirstLineSaysSo) {
  FakeRun r;
  r.loadExam();
  r.world.answer.value = "notes before starting";
  r.click(Event::AnswerChange);
  r.world.draftTimer.on = false;
  r.click(Event::DraftTick);
  r.restart();
  r.loadExam();
  ASSERT_EQ(r.world.dialogs.messages.size(), 1u);
  EXPECT_EQ(r.world.dialogs.messages[0],
            "The answer you were typing when the program last ended was kept, and it is back in the answer box.  "
            "You typed it on 03-07-2004 at 14:05:09, before the first line was shown.\r\n\r\n"
            "Record it with Enter Response or Save as Notes before you click Next Question / Answer, or empty the "
            "box with clear box.");
}

TEST_F(DraftKeepingTest, AnotherStudentDoesNotGetTheDraft) {
  type("First's answer");
  tick();
  startAgain();
  run.load({"1", "Other Student", "OST", "1"});
  EXPECT_EQ(run.world.answer.value, "");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(kept()->text, "First's answer");
}

// A file in the draft's place that is not a whole draft (torn by a failing
// disk, written by another program, or not a plain file) is moved aside,
// never replaced, and the student is told with its number.
TEST_F(DraftKeepingTest, AFileThatIsNotAWholeDraftIsMovedAsideAndSaid) {
  const std::string whole = draftBytes({"An answer", kLine, "03-07-2004", "14:06:10"});
  const struct {
    const char* what;
    std::string bytes;
    bool plain;
    std::string message;
  } cases[] = {
      {"torn", whole.substr(0, whole.size() / 2), true,
       "An answer kept for you in the folder " + kFolder +
           " could not be read back, so it is not in the answer box.  The file is left there as "
           "draft_First_Middle_Last-unread-1.txt.  The error is:  59"},
      {"not a plain file", "", false,
       "An answer kept for you in the folder " + kFolder +
           " could not be read back, so it is not in the answer box.  The file is left there as "
           "draft_First_Middle_Last-unread-1.txt.  The error is:  75"},
  };
  for (const auto& c : cases) {
    FakeRun r;
    r.world.drafts.drafts[kStudent] = c.bytes;
    if (!c.plain) r.world.drafts.notPlain[kStudent] = true;
    r.loadExam();
    EXPECT_EQ(r.world.answer.value, "") << c.what;
    EXPECT_EQ(r.world.dialogs.messages, std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(r.world.drafts.setAsideFiles.at("draft_First_Middle_Last-unread-1.txt"), c.bytes) << c.what;
    // The run keeps the student's answer as usual.
    r.world.answer.value = "new";
    r.click(Event::AnswerChange);
    r.world.draftTimer.on = false;
    r.click(Event::DraftTick);
    EXPECT_EQ(draftOf(r.world.drafts.drafts.at(kStudent))->text, "new") << c.what;
  }
}

TEST_F(DraftKeepingTest, AFileThatCannotBeMovedAsideStopsTheDraftsOfTheRun) {
  FakeRun r;
  r.world.drafts.drafts[kStudent] = "not a draft";
  r.world.drafts.inject(DraftFault{DraftOp::SetAside, err::kPermissionDenied});
  r.loadExam();
  EXPECT_EQ(r.world.dialogs.messages,
            std::vector<std::string>{"An answer kept for you in the folder " + kFolder +
                                     " could not be read back, so it is not in the answer box.  The file is left "
                                     "there, and while it is there no answer of yours is kept.  The error is:  59"});
  r.world.answer.value = "new";
  r.click(Event::AnswerChange);
  r.click(Event::DraftTick);
  EXPECT_EQ(r.world.drafts.drafts.at(kStudent), "not a draft");
  EXPECT_EQ(r.world.drafts.keeps, 0);
}

// A draft that cannot be written never stops the student: the answer stays,
// recording works, and the student is told once.
TEST_F(DraftKeepingTest, ADraftThatCannotBeWrittenIsToldOnceAndStopsNothing) {
  run.world.drafts.inject(DraftFault{DraftOp::WriteAside, err::kDiskFull, 0, -1});
  type("My answer");
  tick();
  EXPECT_EQ(messages(), std::vector<std::string>{kCannotKeep});
  EXPECT_EQ(run.world.answer.value, "My answer");
  type("My answer, longer");
  tick();
  EXPECT_EQ(messages().size(), 1u);

  run.click(Event::EnterResponseClick);
  EXPECT_NE(run.file(kMasterFile).find("RESPONSE -->  \r\nMy answer, longer\r\n"), std::string::npos);
  EXPECT_EQ(messages().size(), 1u);
}

// On a slow disk the outcome of a draft comes after its tick: the timer goes
// on until the work is done, and a failure is told at the tick after it.
TEST_F(DraftKeepingTest, AFailureThatComesAfterTheTickIsToldAtTheNextOne) {
  run.world.drafts.holding = true;
  run.world.drafts.inject(DraftFault{DraftOp::SyncAside, err::kDeviceIoError});
  type("My answer");
  tick();
  EXPECT_TRUE(run.world.draftTimer.on) << "the work is still under way";
  EXPECT_TRUE(messages().empty());
  run.world.drafts.runHeld();
  tick();
  EXPECT_EQ(messages(), std::vector<std::string>{kCannotKeep});
  EXPECT_FALSE(run.world.draftTimer.on);
}

TEST_F(DraftKeepingTest, ARemovalThatFailsIsToldAtTheNextTick) {
  type("My answer");
  tick();
  run.world.drafts.inject(DraftFault{DraftOp::Remove, err::kPermissionDenied});
  run.click(Event::EnterResponseClick);
  EXPECT_TRUE(messages().empty()) << "not in the middle of the click";
  EXPECT_TRUE(run.world.draftTimer.on);
  tick();
  EXPECT_EQ(messages(), std::vector<std::string>{kCannotKeep});
}

}  // namespace
}  // namespace answerbook
