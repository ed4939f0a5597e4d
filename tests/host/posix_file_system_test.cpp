#include "host/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/cut_off_cases.h"
#include "platform/file_slots.h"
#include "platform/run_error.h"
#include "support/error_of.h"

namespace answerbook {
namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/answerbook-fs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = fs::path(pattern) / "drives";
    files = std::make_unique<PosixFileSystem>(root.string());
  }
  void TearDown() override { fs::remove_all(root.parent_path()); }

  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path root;
  std::unique_ptr<PosixFileSystem> files;
};

TEST_F(PosixFileSystemTest, CreatingTheHomeFolderMakesItsParentsAndAgainIsAnError) {
  files->createFolder("c:\\zelmwork");
  EXPECT_TRUE(fs::is_directory(root / "c" / "zelmwork"));
  EXPECT_EQ(errorOf([&] { files->createFolder("c:\\zelmwork"); }), err::kPathFileAccessError);
}

TEST_F(PosixFileSystemTest, AppendsCreateAndExtendFilesByteForByte) {
  files->createFolder("c:\\zelmwork");
  FileSlots slots(*files);
  const std::string bytes = "Student Name:  Ren\xE9\r\n\xBA\x81\r\n";
  for (int run = 0; run < 2; ++run) {
    slots.open(Slot::Master, "c:\\zelmwork\\masterFile_Ren\xE9.txt", OpenMode::Append);
    slots.write(Slot::Master, bytes);
    slots.flush(Slot::Master);
    slots.close(Slot::Master);
  }
  EXPECT_EQ(read(root / "c" / "zelmwork" / "masterFile_Ren\xC3\xA9.txt"), bytes + bytes);

  slots.open(Slot::Notes, "c:\\zelmwork\\masterFile_Ren\xE9.txt", OpenMode::Read);
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(slots.readLine(Slot::Notes), "Student Name:  Ren\xE9");
    EXPECT_EQ(slots.readLine(Slot::Notes), "\xBA\x81");
  }
  EXPECT_TRUE(slots.atEnd(Slot::Notes));
}

TEST_F(PosixFileSystemTest, FailuresCarryTheirNumbers) {
  files->createFolder("c:\\zelmwork");
  EXPECT_EQ(errorOf([&] { files->open("i:\\missing\\lb1\\send_x.txt", OpenMode::Append); }), err::kPathNotFound);
  EXPECT_EQ(errorOf([&] { files->open("c:\\zelmwork\\notes_x.txt", OpenMode::Read); }), err::kFileNotFound);
  EXPECT_EQ(errorOf([&] { files->open("c:\\nofolder\\notes_x.txt", OpenMode::Read); }), err::kPathNotFound);
  EXPECT_EQ(errorOf([&] { files->open("c:\\zelmwork", OpenMode::Read); }), err::kPathFileAccessError);
  EXPECT_EQ(errorOf([&] { files->open("c:\\zelmwork\\" + std::string(300, 'n') + ".txt", OpenMode::Append); }),
            err::kBadFileNameOrNumber);
}

TEST_F(PosixFileSystemTest, AFailedAppendLeavesNothingOfItself) {
  files->createFolder("c:\\w");
  auto file = files->open("c:\\w\\m.txt", OpenMode::Append);
  file->append("kept\r\n");

  // Only 4 more bytes fit below the file size limit: the write starts, then fails.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = 10;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const int error = errorOf([&] { file->append("a whole entry\r\n"); });
  ::setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_EQ(error, err::kDiskFull);
  file->close();
  EXPECT_EQ(read(root / "c" / "w" / "m.txt"), "kept\r\n");
}

// The end of a file tells whether a block must start with a line end; a
// device has no end to read.
TEST_F(PosixFileSystemTest, TheTailIsTheLastBytesOfAFile) {
  files->createFolder("c:\\w");
  const fs::path dir = root / "c" / "w";
  struct Case {
    const char* content;
    std::string tail;
  };
  const Case cases[] = {{"", ""}, {"x", "x"}, {"ab\r\n", "\r\n"}, {"torn\r", "n\r"}};
  for (const Case& c : cases) {
    std::ofstream(dir / "f.txt", std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_EQ(files->tail("c:\\w\\f.txt", 2), c.tail) << c.content;
  }
  fs::create_symlink("/dev/full", dir / "full.txt");
  EXPECT_EQ(files->tail("c:\\w\\full.txt", 2), "");
  EXPECT_EQ(errorOf([&] { files->tail("c:\\w\\missing.txt", 2); }), err::kFileNotFound);
  EXPECT_EQ(errorOf([&] { files->tail("c:\\none\\missing.txt", 2); }), err::kPathNotFound);
}

// A block is cut off only while it is still the end of its file.
TEST_F(PosixFileSystemTest, CutOffTakesBackOnlyTheBytesAtTheEnd) {
  files->createFolder("c:\\w");
  const fs::path file = root / "c" / "w" / "m.txt";
  for (const CutOffCase& c : kCutOffCases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_EQ(files->cutOff("c:\\w\\m.txt", c.cut), c.taken) << c.what;
    EXPECT_EQ(read(file), c.after) << c.what;
  }
  EXPECT_EQ(errorOf([&] { files->cutOff("c:\\w\\gone.txt", "x"); }), err::kFileNotFound);
}

TEST_F(PosixFileSystemTest, SyncingTheFolderOfAFileNeedsTheFolder) {
  files->createFolder("c:\\w");
  auto file = files->open("c:\\w\\new.txt", OpenMode::Append);
  EXPECT_NO_THROW(files->syncFolderOf("c:\\w\\new.txt"));
  EXPECT_EQ(errorOf([&] { files->syncFolderOf("c:\\none\\new.txt"); }), err::kPathNotFound);
}

}  // namespace
}  // namespace answerbook
