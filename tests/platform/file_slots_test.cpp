#include "platform/file_slots.h"

#include <gtest/gtest.h>

#include "support/error_of.h"
#include "support/fake_platform.h"

namespace answerbook {
namespace {

using testing::Fault;
using testing::FakeFileSystem;
using testing::FileOp;

const std::string kFile = "c:\\w\\a.txt";

class FileSlotsTest : public ::testing::Test {
 protected:
  FileSlotsTest() { fs.folders.insert("c:\\w"); }

  FakeFileSystem fs;
  FileSlots slots{fs};
};

TEST_F(FileSlotsTest, OpeningAnOpenSlotIsError55AndClosingAFreeSlotDoesNothing) {
  slots.open(Slot::Master, kFile, OpenMode::Append);
  EXPECT_EQ(errorOf([&] { slots.open(Slot::Master, kFile, OpenMode::Append); }), err::kFileAlreadyOpen);
  EXPECT_NO_THROW(slots.close(Slot::Send));
  slots.close(Slot::Master);
  EXPECT_FALSE(slots.isOpen(Slot::Master));
  EXPECT_NO_THROW(slots.open(Slot::Master, kFile, OpenMode::Append));
}

TEST_F(FileSlotsTest, MisusedSlotsGiveTheirErrors) {
  fs.files[kFile] = "x";
  EXPECT_EQ(errorOf([&] { slots.open(static_cast<Slot>(4), kFile, OpenMode::Read); }), err::kBadFileNameOrNumber);
  EXPECT_EQ(errorOf([&] { slots.write(Slot::Send, "x"); }), err::kBadFileNameOrNumber);
  slots.open(Slot::Master, kFile, OpenMode::Read);
  EXPECT_EQ(errorOf([&] { slots.write(Slot::Master, "x"); }), err::kBadFileMode);
  slots.open(Slot::Send, kFile, OpenMode::Append);
  EXPECT_EQ(errorOf([&] { slots.readLine(Slot::Send); }), err::kBadFileMode);
}

TEST_F(FileSlotsTest, ReadsLinesEndedByCrOrCrLf) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},         // the last line may lack its end
      {"a\rb\r", {"a", "b"}},          // CR alone ends a line
      {"a\nb\r\n", {"a\nb"}},          // LF alone does not
      {"\r\n\r\nx", {"", "", "x"}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    fs.files[kFile] = c.content;
    slots.open(Slot::Notes, kFile, OpenMode::Read);
    std::vector<std::string> lines;
    while (!slots.atEnd(Slot::Notes)) lines.push_back(slots.readLine(Slot::Notes));
    EXPECT_EQ(lines, c.lines) << "content: " << c.content;
    EXPECT_EQ(errorOf([&] { slots.readLine(Slot::Notes); }), err::kInputPastEndOfFile);
    slots.close(Slot::Notes);
  }
}

TEST_F(FileSlotsTest, ReadsLinesAcrossTheReadBuffer) {
  // A CR LF split across two reads of 64 KiB must still end one line.
  const std::string first(64 * 1024 - 1, 'a');
  fs.files[kFile] = first + "\r\n" + "b\r\n";
  slots.open(Slot::Master, kFile, OpenMode::Read);
  EXPECT_EQ(slots.readLine(Slot::Master), first);
  EXPECT_EQ(slots.readLine(Slot::Master), "b");
  EXPECT_TRUE(slots.atEnd(Slot::Master));
}

// A slot limited to a number of bytes reads the file as if it ended there,
// and tells whether it went on.
TEST_F(FileSlotsTest, AReadingLimitEndsTheFileThereAndTellsWhetherItWentOn) {
  const std::string big(200000, 'n');
  struct Case {
    std::string content;
    std::size_t limit;
    std::vector<std::string> lines;
    bool wentOn;
  };
  const Case cases[] = {
      {"ab\r\ncd\r\n", 100, {"ab", "cd"}, false},
      {"ab\r\ncd\r\n", 8, {"ab", "cd"}, false},   // exactly the limit
      {"ab\r\ncd\r\n", 7, {"ab", "cd"}, true},    // its last LF beyond
      {"ab\r\ncd\r\n", 4, {"ab"}, true},
      {"ab\r\ncd\r\n", 0, {}, true},
      {"", 0, {}, false},
      {big, 70000, {big.substr(0, 70000)}, true},  // across the read buffer
  };
  for (const Case& c : cases) {
    fs.files[kFile] = c.content;
    slots.open(Slot::Notes, kFile, OpenMode::Read);
    slots.limitReading(Slot::Notes, c.limit);
    std::vector<std::string> lines;
    while (!slots.atEnd(Slot::Notes)) lines.push_back(slots.readLine(Slot::Notes));
    EXPECT_EQ(lines, c.lines) << c.content.substr(0, 10) << " up to " << c.limit;
    EXPECT_EQ(slots.stoppedAtLimit(Slot::Notes), c.wentOn) << c.content.substr(0, 10) << " up to " << c.limit;
    slots.close(Slot::Notes);
  }
}

// The stand-in for the host's files refuses a file that is not a plain file
// of its own as the host's do (host_tests): every way in is error 75 naming
// the file, and the slot stays free.
TEST_F(FileSlotsTest, AFileThatIsNotAPlainFileIsRefusedByNameAndTheSlotStaysFree) {
  fs.files[kFile] = "x\r\n";
  fs.notPlain.insert(kFile);
  for (const OpenMode mode : {OpenMode::Append, OpenMode::Write, OpenMode::Read}) {
    EXPECT_EQ(refusalOf([&] { slots.open(Slot::Notes, kFile, mode); }), "75 c:\\w\\a.txt");
    EXPECT_FALSE(slots.isOpen(Slot::Notes));
  }
  EXPECT_EQ(refusalOf([&] { fs.tail(kFile, 2); }), "75 c:\\w\\a.txt");
  EXPECT_EQ(refusalOf([&] { fs.cutOff(kFile, "x\r\n"); }), "75 c:\\w\\a.txt");
  EXPECT_EQ(fs.files[kFile], "x\r\n");
}

TEST_F(FileSlotsTest, WritesAppendAndFlushReachesTheDisk) {
  fs.files[kFile] = "old\r\n";
  slots.open(Slot::Send, kFile, OpenMode::Append);
  slots.write(Slot::Send, "new\r\n");
  slots.flush(Slot::Send);
  slots.close(Slot::Send);
  EXPECT_EQ(fs.content(kFile), "old\r\nnew\r\n");
  EXPECT_EQ(fs.synced[kFile], fs.content(kFile).size());

  slots.open(Slot::Send, kFile, OpenMode::Write);
  slots.close(Slot::Send);
  EXPECT_EQ(fs.content(kFile), "");
}

TEST_F(FileSlotsTest, AFailedCloseStillFreesTheSlotAndCloseAllClosesEveryOne) {
  slots.open(Slot::Master, kFile, OpenMode::Append);
  slots.open(Slot::Send, kFile, OpenMode::Append);
  slots.open(Slot::Notes, kFile, OpenMode::Append);
  fs.inject(Fault{FileOp::Close, "", err::kDeviceIoError, 0, 1});
  EXPECT_EQ(errorOf([&] { slots.closeAll(); }), err::kDeviceIoError);
  EXPECT_FALSE(slots.anyOpen());
  EXPECT_EQ(fs.openFiles, 0);
}

}  // namespace
}  // namespace answerbook
