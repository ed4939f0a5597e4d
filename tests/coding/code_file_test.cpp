/*
 * Tests the conversion of a query file into its coded file on a fake run with an in-memory file
 * system. Each test writes the query file and calls codeFile with the run's state and the form's
 * slots. It then checks the coded file, the code number taken from the first line's length, the
 * error that stopped the conversion, and that nothing stays open.
 */
#include "coding/code_file.h"

#include <gtest/gtest.h>

#include "support/run_builder.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

using testing::Fault;
using testing::FakeRun;
using testing::FileOp;
using testing::kHome;

const std::string kQuery = kHome + "\\query.txt";
const std::string kCoded = kHome + "\\queri.txt";
const std::string kFirstLine = "A first line of 25 chars.";
// No case expects this start value, so every check of codeNbr shows that the conversion set it.
constexpr double kStartCodeNbr = 23;

class CodeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    run.loadExam();
    run.state().codeNbr = kStartCodeNbr;
  }

  // Puts the content straight into the fake file system's table.
  void writeQuery(const std::string& content) { run.world.files.files[kQuery] = content; }

  // Runs the conversion and returns the number of the error that stopped it, 0 when none did.
  int convert() {
    try {
      codeFile(run.state(), run.form->slots);
      return 0;
    } catch (const RunError& error) {
      return error.number();
    }
  }

  // Both sides are checked: the form's slots report none open and the fake file system counts zero
  // open files.
  void expectNothingLeftOpen() {
    EXPECT_FALSE(run.form->slots.anyOpen());
    EXPECT_EQ(run.world.files.openFiles, 0);
  }

  FakeRun run;
};

TEST_F(CodeFile, ConvertsEveryLineByItsPrefix) {
  // Only a line that starts with query, in any letter case, followed by a blank is changed. It
  // loses the blank and the character after it, and its prefix becomes lowercase.
  const std::pair<std::string, std::string> lines[] = {
      {"assign 3: forces", "assign 3: forces"},
      {"Assignment 7", "Assignment 7"},
      {"ASSIGN", "ASSIGN"},
      {"QUERY 1 velocity", "query velocity"},
      {"query ", "query"},
      {"query 1", "query"},
      {"Query 12", "query2"},  // the character after the blank goes too
      {"query  x", "queryx"},
      {"queryX rest", "queryX rest"},
      {"query", "query"},
      {"query\t1 x", "query\t1 x"},
      {" query 1 x", " query 1 x"},
      {"", ""},
      {"plain line, \x80 and all", "plain line, \x80 and all"},
  };
  // The expected file is built beside the query file, with every line ending in CR LF.
  std::string query = kFirstLine + "\r\n";
  std::string coded = kFirstLine + "\r\n";
  for (const auto& [line, expected] : lines) {
    query += line + "\r\n";
    coded += expected + "\r\n";
  }
  writeQuery(query);

  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(run.file(kCoded), coded);
  EXPECT_EQ(run.file(kQuery), query) << "the query file is only read";
  // 25 is the length of kFirstLine, which is itself copied through like any other line.
  EXPECT_EQ(run.state().codeNbr, 25);
  expectNothingLeftOpen();
}

TEST_F(CodeFile, TheFirstLineGivesCodeNbrAndIsConvertedLikeTheRest) {
  struct Case {
    std::string query;
    double codeNbr;
    std::string coded;
  };
  // An empty first line gives 0. A last line without CR LF gets one in the coded file. "query 1 x"
  // gives 9, its length before conversion.
  const Case cases[] = {
      {kFirstLine + "\r\nsecond\r\n", 25, kFirstLine + "\r\nsecond\r\n"},
      {"\r\nsecond\r\n", 0, "\r\nsecond\r\n"},
      {"\r\n", 0, "\r\n"},
      {"\r\n\r\n\r\n", 0, "\r\n\r\n\r\n"},
      {"QUERY 1 velocity\r\nlast line without its end", 16, "query velocity\r\nlast line without its end\r\n"},
      {"query 1 x", 9, "query x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    run.state().codeNbr = kStartCodeNbr;
    writeQuery(c.query);
    EXPECT_EQ(convert(), 0);
    EXPECT_EQ(run.state().codeNbr, c.codeNbr);
    EXPECT_EQ(run.file(kCoded), c.coded);
    expectNothingLeftOpen();
  }
}

TEST_F(CodeFile, ReplacesTheCodedFileNamedWithTheQuerySuffix) {
  // An older, longer file must leave no tail behind, so the coded file is replaced.
  run.world.files.files[kCoded] = "an older and much longer coded query file\r\n";
  writeQuery("query 1 a\r\n");
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(run.file(kCoded), "query a\r\n");

  run.state().querySuffix = "7";
  run.world.files.files[kHome + "\\query7.txt"] = "query 1 b\r\n";
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(run.file(kHome + "\\queri7.txt"), "query b\r\n");
  // The unsuffixed coded file keeps what the first call wrote.
  EXPECT_EQ(run.file(kCoded), "query a\r\n");
}

TEST_F(CodeFile, AMissingOrEmptyQueryFileStopsItBeforeAnythingChanges) {
  const std::pair<std::optional<std::string>, int> cases[] = {
      {std::nullopt, err::kFileNotFound},
      {"", err::kInputPastEndOfFile},
  };
  for (const auto& [query, error] : cases) {
    SCOPED_TRACE(error);
    // The file is removed each time so that the nullopt case finds no query file.
    run.world.files.files.erase(kQuery);
    if (query) writeQuery(*query);
    EXPECT_EQ(convert(), error);
    EXPECT_EQ(run.state().codeNbr, kStartCodeNbr);
    EXPECT_FALSE(run.world.files.exists(kCoded));
    expectNothingLeftOpen();
  }
}

TEST_F(CodeFile, AFailureAfterTheFirstLineClosesItsSlotsSoThatRecordingStillWorks) {
  const Fault faults[] = {
      {FileOp::Open, "queri", err::kPermissionDenied},        // the coded file cannot be made
      {FileOp::Open, "query", err::kPathFileAccessError, 1},  // the query file is gone the second time
      {FileOp::Read, "query", err::kDeviceIoError, 1},        // reading it the second time
      {FileOp::Write, "queri", err::kDiskFull, 1},            // on its second line
      {FileOp::Close, "queri", err::kDeviceIoError},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.error);
    // A fresh run per fault, so no injected fault or state carries over to the next case.
    FakeRun fresh;
    fresh.loadExam();
    fresh.world.files.files[kQuery] = kFirstLine + "\r\nquery 1 a\r\nthird\r\n";
    fresh.world.files.inject(fault);

    int stopped = 0;
    try {
      codeFile(fresh.state(), fresh.form->slots);
    } catch (const RunError& error) {
      stopped = error.number();
    }
    EXPECT_EQ(stopped, fault.error);
    EXPECT_EQ(fresh.state().codeNbr, 25) << "set before the failure";
    EXPECT_FALSE(fresh.form->slots.anyOpen());
    EXPECT_EQ(fresh.world.files.openFiles, 0);

    // What "Enter Response" does first.
    fresh.form->slots.open(Slot::Master, fresh.state().masterFilePath, OpenMode::Append);
    // An exception here fails the test, so both slots must open again after the failure.
    fresh.form->slots.open(Slot::Send, fresh.state().sendFilePath, OpenMode::Append);
    fresh.form->slots.closeAll();
  }
}

}  // namespace
}  // namespace answerbook
