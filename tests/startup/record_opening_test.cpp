#include "startup/record_opening.h"

#include <gtest/gtest.h>

#include "support/run_builder.h"
#include "form/error_trap.h"

namespace answerbook {
namespace {

using testing::Fault;
using testing::FakeRun;
using testing::FileOp;
using testing::kMasterFile;
using testing::kSendFile;


// With codeNbr 19 and every later draw 0.5, the code line is 19 characters
// of code 186 (0.5 x 137 + 118 = 186.5, to the even 186).
const std::string kCodeLine(19, '\xBA');

std::string headerBlock(const std::string& dateTimeGap) {
  return kCodeLine + "\r\n" +
         "Student Name:  First Middle Last\r\n"
         "assignment #001\r\n"
         "001.  Final Exam\r\n"
         "Initials:  XYZ\r\n"
         "Date and Time 03-07-2004" + dateTimeGap + "14:05:09\r\n";
}

void drawForExactHeader(FakeRun& run) {
  run.world.random.draws = {0.05f, 0.0f};
  run.world.random.fallback = 0.5f;
}

TEST(OpenRecords, WritesTheHeaderBlockToTheMasterAndSendFiles) {
  FakeRun run;
  drawForExactHeader(run);
  run.loadExam();

  EXPECT_EQ(run.file(kMasterFile), headerBlock(""));
  EXPECT_EQ(run.file(kSendFile), headerBlock(" "));
  EXPECT_EQ(run.world.files.synced[kMasterFile], run.file(kMasterFile).size()) << "on disk before the load ends";
  EXPECT_EQ(run.world.files.synced[kSendFile], run.file(kSendFile).size());
  EXPECT_EQ(run.world.files.openFiles, 0);
  EXPECT_EQ(run.state().scriptIndex, 1);
  EXPECT_EQ(run.state().presentationMode, 1);
  EXPECT_FALSE(run.ended());
  EXPECT_TRUE(run.world.dialogs.messages.empty());
}

TEST(OpenRecords, ASecondRunAppendsASecondHeaderBlock) {
  FakeRun first;
  drawForExactHeader(first);
  first.loadExam();

  FakeRun second;
  second.world.files.files = first.world.files.files;
  second.world.files.folders = first.world.files.folders;
  drawForExactHeader(second);
  second.world.clock.now = "15:00:00";
  second.loadExam();

  std::string later = headerBlock("");
  later.replace(later.find("14:05:09"), 8, "15:00:00");
  EXPECT_EQ(second.file(kMasterFile), headerBlock("") + later);
}

TEST(OpenRecords, TheCodeLineIsTheSameInBothFilesAndWithinItsRanges) {
  FakeRun run;
  run.world.random.draws = {0.3f, 0.95f};  // codeNbr 28
  for (int i = 0; i < 200; ++i) run.world.random.draws.push_back(static_cast<float>((i * 37) % 100) / 100.0f);
  run.loadExam();

  const std::string master = run.file(kMasterFile);
  const std::string codeLine = master.substr(0, master.find("\r\n"));
  EXPECT_EQ(run.file(kSendFile).substr(0, codeLine.size() + 2), codeLine + "\r\n");
  EXPECT_GE(codeLine.size(), 28u);
  EXPECT_LE(codeLine.size(), 56u);
  for (char c : codeLine) {
    const int code = static_cast<unsigned char>(c);
    EXPECT_TRUE((code >= 66 && code <= 116) || code >= 118) << code;
  }
}

TEST(OpenRecords, AnAssignmentTheScriptLacksEndsTheProgramAndLeavesNoFile) {
  for (const std::string assignment : {"2", "0", "10", "1000", "", "abc", "0001", "1.0"}) {
    FakeRun run;
    run.load({"1", "First Middle Last", "XYZ", assignment});
    EXPECT_EQ(run.world.dialogs.messages, std::vector<std::string>{std::string(kInvalidAssignmentMessage)})
        << assignment;
    EXPECT_TRUE(run.ended()) << assignment;
    EXPECT_TRUE(run.world.files.files.empty()) << assignment;
    EXPECT_EQ(run.state().scriptIndex, 5001) << "every line was examined";
  }
}

TEST(OpenRecords, AssignmentOneMayBeTypedInEveryForm) {
  for (const std::string assignment : {"1", "01", "001"}) {
    FakeRun run;
    run.load({"1", "First Middle Last", "XYZ", assignment});
    EXPECT_FALSE(run.ended()) << assignment;
    EXPECT_NE(run.file(kMasterFile).find("\r\n001.  Final Exam\r\n"), std::string::npos);
  }
}

TEST(OpenRecords, AMissingLanFolderShowsError76AndTheWindowStillOpens) {
  FakeRun run;
  run.load({"2", "First Middle Last", "XYZ", "1"});
  EXPECT_EQ(run.world.dialogs.messages, std::vector<std::string>{std::string(kGeneralErrorMessage) + "76"});
  EXPECT_FALSE(run.ended());
  EXPECT_TRUE(run.world.files.files.empty());
  EXPECT_FALSE(run.form->slots.anyOpen());
}

TEST(OpenRecords, AnyOtherFailureClosesEverySlotItOpenedAndTheRunGoesOn) {
  const Fault faults[] = {
      {FileOp::Open, "send_", 70},          // the send file cannot be opened
      {FileOp::Write, "masterFile_", 61},   // the disk is full
      {FileOp::Write, "send_", 61},
      {FileOp::Sync, "send_", 57},
      {FileOp::Close, "masterFile_", 57, 1},  // the second close of the master file
  };
  for (const Fault& fault : faults) {
    FakeRun run;
    run.world.files.inject(fault);
    run.loadExam();
    EXPECT_EQ(run.world.dialogs.messages,
              std::vector<std::string>{std::string(kGeneralErrorMessage) + std::to_string(fault.error)});
    EXPECT_FALSE(run.ended());
    EXPECT_FALSE(run.form->slots.anyOpen()) << fault.pathPart;
    EXPECT_EQ(run.world.files.openFiles, 0) << fault.pathPart;
  }
}

// The header block goes to both files or to neither: when the send file
// fails, the master file's block is cut off again, on a first run and on a
// later one alike.
TEST(OpenRecords, AHeaderIsWholeOrAbsentNeverHalf) {
  const Fault faults[] = {
      {FileOp::Write, "send_", 61},
      {FileOp::Sync, "send_", 57},
      {FileOp::Tail, "send_", 57},
      {FileOp::SyncFolder, "zelmwork", 57, 1},  // the send file's name, after the new master file's
      {FileOp::Close, "send_", 57},
  };
  for (const bool laterRun : {false, true}) {
    for (Fault fault : faults) {
      // On a later run only the new send file's name needs its folder synced.
      if (laterRun && fault.op == FileOp::SyncFolder) fault.after = 0;
      FakeRun run;
      const std::string earlier = laterRun ? headerBlock("") : "";
      if (laterRun) {
        run.world.files.folders.insert(testing::kHome);
        run.world.files.files[kMasterFile] = earlier;
      }
      run.world.files.inject(fault);
      run.loadExam();
      const std::string what = fault.pathPart + " " + std::to_string(static_cast<int>(fault.op)) +
                               (laterRun ? ", later run" : ", first run");
      EXPECT_EQ(run.world.dialogs.messages,
                std::vector<std::string>{std::string(kGeneralErrorMessage) + std::to_string(fault.error)})
          << what;
      EXPECT_EQ(run.file(kMasterFile), earlier) << what;
      EXPECT_EQ(run.file(kSendFile), "") << what;
    }
  }
}

// A header block that the load could not write (the disk full at that
// moment, a record file that was not a plain file) goes, once, in front of
// the run's first entry in the master and send files, so that no entry
// stands in a file without the run it belongs to. The notes file has none.
// When that first entry fails too, it is still due at the retry.
TEST(OpenRecords, AHeaderTheLoadCouldNotWriteComesOnceWithTheFirstEntry) {
  struct Case {
    const char* what;
    Fault atLoad;
    bool firstEntryFails;
    Event click;
  };
  const Case cases[] = {
      {"the master file full, then a response", {FileOp::Write, "masterFile_", 61}, false, Event::EnterResponseClick},
      {"the send file full, then a note", {FileOp::Write, "send_", 61}, false, Event::SaveAsNotesClick},
      {"the send file full, then a response that fails too", {FileOp::Write, "send_", 61, 0, 2}, true,
       Event::EnterResponseClick},
  };
  for (const Case& c : cases) {
    FakeRun run;
    drawForExactHeader(run);
    run.world.files.inject(c.atLoad);
    run.loadExam();
    ASSERT_EQ(run.world.dialogs.messages, std::vector<std::string>{generalErrorMessage(61)}) << c.what;
    ASSERT_EQ(run.file(kMasterFile), "") << c.what;
    ASSERT_EQ(run.file(kSendFile), "") << c.what;

    run.click(Event::NextQuestionClick);
    run.world.answer.value = "first";
    run.click(c.click);
    if (c.firstEntryFails) {
      EXPECT_EQ(run.file(kMasterFile), "") << c.what;
      EXPECT_EQ(run.file(kSendFile), "") << c.what;
      run.click(c.click);
    }
    run.world.answer.value = "second";
    run.click(c.click);
    EXPECT_EQ(run.world.dialogs.messages.size(), c.firstEntryFails ? 2u : 1u) << c.what;

    const std::string master = run.file(kMasterFile);
    const std::string send = run.file(kSendFile);
    EXPECT_EQ(master.substr(0, headerBlock("").size()), headerBlock("")) << c.what;
    EXPECT_EQ(send.substr(0, headerBlock(" ").size()), headerBlock(" ")) << c.what;
    for (const std::string* file : {&master, &send}) {
      EXPECT_EQ(file->find("Student Name:", file->find("Student Name:") + 1), std::string::npos)
          << c.what << ": a second header block";
      const std::size_t first = file->find("first\r\n");
      EXPECT_NE(first, std::string::npos) << c.what;
      EXPECT_EQ(file->find("first\r\n", first + 1), std::string::npos) << c.what << ": the first entry twice";
      EXPECT_NE(file->find("second\r\n"), std::string::npos) << c.what;
    }
    if (c.click == Event::SaveAsNotesClick) {
      EXPECT_EQ(run.file(testing::kNotesFile).find("Student Name:"), std::string::npos) << c.what;
    }
  }
}

// A master file that a crash left ending inside a line keeps those bytes as
// they are; the next run's header block starts on a line of its own.
TEST(OpenRecords, AFileEndingInsideALineGetsTheHeaderOnLinesOfItsOwn) {
  struct Case {
    const char* what;
    std::string before, between;
  };
  const Case cases[] = {
      {"no file", "", ""},
      {"a whole earlier run", headerBlock(""), ""},
      {"cut inside a line", headerBlock("") + "......!!!!!!!!......", "\r\n"},
      {"cut between CR and LF", headerBlock("") + "Student Name:  Ada\r", "\n"},
      {"a line feed alone", "typed elsewhere\n", "\r\n"},
  };
  for (const Case& c : cases) {
    FakeRun run;
    drawForExactHeader(run);
    if (!c.before.empty()) {
      run.world.files.folders.insert(testing::kHome);
      run.world.files.files[kMasterFile] = c.before;
    }
    run.loadExam();
    EXPECT_EQ(run.file(kMasterFile), c.before + c.between + headerBlock("")) << c.what;
    EXPECT_EQ(run.file(kSendFile), headerBlock(" ")) << c.what;
  }
}

}  // namespace
}  // namespace answerbook
