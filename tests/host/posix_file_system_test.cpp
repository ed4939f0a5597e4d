#include "host/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "host/cut_off_cases.h"
#include "host/ways_in.h"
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

// The end of a file tells whether a block must start with a line end.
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

// What may stand where a record file should be, put there by another
// student in the shared LAN folder or by mistake: the program must neither
// wait on it for good nor write what is meant for the record anywhere else.
// Each way in is refused with 75, naming the file by the program's path,
// and nothing is written anywhere.
TEST_F(PosixFileSystemTest, WhatIsNotAPlainFileOfItsOwnIsRefusedNamingTheFile) {
  files->createFolder("c:\\w");
  const fs::path dir = root / "c" / "w";
  const fs::path record = dir / "masterFile_Ada.txt";
  const fs::path classmate = root.parent_path() / "classmate.txt";
  const fs::path nowhere = root.parent_path() / "nowhere.txt";
  const std::string theirs = "the classmate's own record\r\nx\r\n";
  int socketFd = -1;

  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0644), 0); }},
      {"a socket",
       [&] {
         socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(record.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, record.c_str());
         ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
       }},
      {"a folder", [&] { fs::create_directory(record); }},
      {"a link to a classmate's file", [&] { fs::create_symlink(classmate, record); }},
      {"a link to a file that does not exist", [&] { fs::create_symlink(nowhere, record); }},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", record); }},
      {"a second name of a classmate's file", [&] { fs::create_hard_link(classmate, record); }},
  };
  for (const Case& c : cases) {
    std::ofstream(classmate, std::ios::binary | std::ios::trunc) << theirs;
    c.make();
    const fs::file_type type = fs::symlink_status(record).type();
    for (const auto& [way, reach] : kWaysIn) {
      EXPECT_EQ(refusalOf([&] { reach(*files, "c:\\w\\masterFile_Ada.txt"); }), "75 c:\\w\\masterFile_Ada.txt")
          << c.what << ", " << way;
    }
    EXPECT_EQ(read(classmate), theirs) << c.what;
    EXPECT_FALSE(fs::exists(nowhere)) << c.what;
    EXPECT_EQ(fs::symlink_status(record).type(), type) << c.what;
    fs::remove(record);
    if (socketFd >= 0) ::close(socketFd);
    socketFd = -1;
  }
}

// A device node can only be made by root.
TEST_F(PosixFileSystemTest, ADeviceIsRefusedNamingTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  files->createFolder("c:\\w");
  const fs::path record = root / "c" / "w" / "notes_Ada.txt";
  ASSERT_EQ(::mknod(record.c_str(), S_IFCHR | 0644, ::makedev(1, 5)), 0) << "/dev/zero's device";
  for (const auto& [way, reach] : kWaysIn) {
    EXPECT_EQ(refusalOf([&] { reach(*files, "c:\\w\\notes_Ada.txt"); }), "75 c:\\w\\notes_Ada.txt") << way;
  }
}

// The LAN folder, or any folder on the way to a record file, may be a link
// (to a network share): only the file itself must not be one.
TEST_F(PosixFileSystemTest, AFolderOnTheWayMayBeALink) {
  const fs::path share = root.parent_path() / "share";
  fs::create_directories(share / "lb1");
  fs::create_directories(root / "i");
  fs::create_directory_symlink(share, root / "i" / "bkp_000416");
  const std::string path = "i:\\bkp_000416\\lb1\\masterFile_Ada.txt";
  for (const auto& [way, reach] : kWaysIn) {
    std::ofstream(share / "lb1" / "masterFile_Ada.txt", std::ios::binary | std::ios::trunc) << "x\r\n";
    EXPECT_EQ(refusalOf([&] { reach(*files, path); }), "0 ") << way;
  }
  std::ofstream(share / "lb1" / "masterFile_Ada.txt", std::ios::binary | std::ios::trunc) << "x\r\n";
  auto file = files->open(path, OpenMode::Append);
  file->append("entry\r\n");
  file->close();
  EXPECT_EQ(read(share / "lb1" / "masterFile_Ada.txt"), "x\r\nentry\r\n");
}

// A query file written anew is emptied only once it is known to be a plain
// file of its own; the program's own files are emptied as before.
TEST_F(PosixFileSystemTest, WritingEmptiesAFileOfItsOwn) {
  files->createFolder("c:\\w");
  const fs::path dir = root / "c" / "w";
  std::ofstream(dir / "queri.txt", std::ios::binary) << "old content\r\n";
  auto file = files->open("c:\\w\\queri.txt", OpenMode::Write);
  file->append("new\r\n");
  file->close();
  EXPECT_EQ(read(dir / "queri.txt"), "new\r\n");
}

TEST_F(PosixFileSystemTest, SyncingTheFolderOfAFileNeedsTheFolder) {
  files->createFolder("c:\\w");
  auto file = files->open("c:\\w\\new.txt", OpenMode::Append);
  EXPECT_NO_THROW(files->syncFolderOf("c:\\w\\new.txt"));
  EXPECT_EQ(errorOf([&] { files->syncFolderOf("c:\\none\\new.txt"); }), err::kPathNotFound);
}

}  // namespace
}  // namespace answerbook
