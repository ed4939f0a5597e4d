/*
 * Tests Win32FileSystem and its path and error helpers on a real Windows or Wine temporary folder.
 * The program hands it paths as Windows-1252 bytes, and each test checks what landed on the disk
 * with wide Windows calls of its own. Failures are compared by the number errorOf takes from what
 * was thrown, which is 0 when nothing was, or by the "number path" text from refusalOf. Each
 * fixture test starts from a path that does not exist yet, so it creates its folder first, and
 * TearDown removes the whole tree. Two tests need a small disk named in
 * ANSWERBOOK_SMALL_DISK_FOLDER and skip without one.
 */
#include "host/win32_file_system.h"

#include <gtest/gtest.h>

#include "host/windows_api.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "host/cut_off_cases.h"
#include "host/ways_in.h"
#include "host/win32_test_files.h"
#include "platform/codepage.h"
#include "platform/file_slots.h"
#include "platform/run_error.h"
#include "support/error_of.h"

namespace answerbook {
namespace {

using testing::contentOf;
using testing::exists;
using testing::removeTree;
using testing::wide;

// A drive letter that names no drive of this machine.
std::string missingDrive() {
  // GetLogicalDrives sets bit 0 for A, bit 1 for B and so on. The scan runs from Y down to D and
  // takes the first clear bit, so with only C and D present it returns "Y:". When every letter is
  // in use the result is empty, and the caller's ASSERT fails.
  const DWORD drives = ::GetLogicalDrives();
  for (int letter = 'Y'; letter >= 'D'; --letter) {
    if ((drives & (1u << (letter - 'A'))) == 0) return std::string(1, static_cast<char>(letter)) + ":";
  }
  return "";
}

class Win32FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring folder = testing::freshTempPath(L"fs");
    ASSERT_FALSE(folder.empty());
    // The program's paths are Windows-1252 bytes.
    for (const wchar_t c : folder) {
      // Each wide character must map to one code-page byte. A folder name with a character outside
      // it cannot be written as a program path, so the test is skipped.
      const int b = byteOfUnicode(static_cast<char32_t>(c));
      if (b < 0) GTEST_SKIP() << "the temporary folder's name is not in the code page";
      root += static_cast<char>(b);
    }
    wroot = folder;
  }
  void TearDown() override {
    // wroot is still empty when SetUp stopped before its last line, and then nothing is removed.
    if (!wroot.empty()) removeTree(wroot);
  }

  std::string root;   // does not exist until a test creates it
  std::wstring wroot;
  Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, CreatingTheHomeFolderMakesItsParentsAndAgainIsAnError) {
  // One call makes both missing levels. Calling it again on the folder once it exists throws
  // kPathFileAccessError rather than doing nothing.
  files.createFolder(root + "\\c\\zelmwork");
  EXPECT_TRUE(exists(wroot + L"\\c\\zelmwork", true));
  EXPECT_EQ(errorOf([&] { files.createFolder(root + "\\c\\zelmwork"); }), err::kPathFileAccessError);

  // Forward slashes and a closing separator, as a user may type them.
  files.createFolder(root + "/c/other/");
  EXPECT_TRUE(exists(wroot + L"\\c\\other", true));
}

TEST_F(Win32FileSystemTest, AppendsCreateAndExtendFilesByteForByte) {
  files.createFolder(root + "\\zelmwork");
  FileSlots slots(files);
  const std::string path = root + "\\zelmwork\\masterFile_Ren\xE9\x80.txt";
  const std::string bytes = "Student Name:  Ren\xE9\x80\r\n\xBA\x81\r\n";
  // The second open in Append mode keeps the first run's bytes and adds after them. The bytes
  // 0xE9, 0x80, 0xBA and 0x81 must come back exactly as written.
  for (int run = 0; run < 2; ++run) {
    slots.open(Slot::Master, path, OpenMode::Append);
    slots.write(Slot::Master, bytes);
    slots.flush(Slot::Master);
    slots.close(Slot::Master);
  }
  // é and € are U+00E9 and U+20AC in the name on the disk.
  EXPECT_EQ(contentOf(wroot + L"\\zelmwork\\masterFile_Ren\u00E9\u20AC.txt"), bytes + bytes);

  slots.open(Slot::Notes, path, OpenMode::Read);
  // readLine returns each line without its CR LF. atEnd holds only after all four lines, two per
  // run, have been read, and one more readLine throws.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(slots.readLine(Slot::Notes), "Student Name:  Ren\xE9\x80");
    EXPECT_EQ(slots.readLine(Slot::Notes), "\xBA\x81");
  }
  EXPECT_TRUE(slots.atEnd(Slot::Notes));
  EXPECT_EQ(errorOf([&] { slots.readLine(Slot::Notes); }), err::kInputPastEndOfFile);
  slots.close(Slot::Notes);
}

TEST_F(Win32FileSystemTest, WritingEmptiesAFileAndReadingFindsItsEnd) {
  files.createFolder(root);
  // Write mode truncates, so no part of the longer first content may survive. read(n) gives at
  // most n bytes and an empty string at the end.
  auto first = files.open(root + "\\queri.txt", OpenMode::Write);
  first->append("a long first content\r\n");
  first->close();
  auto second = files.open(root + "\\queri.txt", OpenMode::Write);
  second->append("new\r\n");
  second->sync();
  second->close();
  EXPECT_EQ(contentOf(wroot + L"\\queri.txt"), "new\r\n");

  auto reader = files.open(root + "\\queri.txt", OpenMode::Read);
  EXPECT_EQ(reader->read(3), "new");
  EXPECT_EQ(reader->read(100), "\r\n");
  EXPECT_EQ(reader->read(100), "");
  reader->close();
}

TEST_F(Win32FileSystemTest, FailuresCarryTheirNumbers) {
  files.createFolder(root + "\\zelmwork");
  const std::string work = root + "\\zelmwork";
  ASSERT_TRUE(::CloseHandle(::CreateFileW((wroot + L"\\zelmwork\\notes_x.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
  const std::string drive = missingDrive();
  ASSERT_FALSE(drive.empty());

  struct Case {
    const char* what;
    std::string path;
    OpenMode mode;
    int number;
  };
  // Missing drives and folders give 76, a missing file 53, and a folder used as a file 75. Names
  // Windows rejects give 52, and so does a path with "..", even though Windows could resolve it.
  const std::vector<Case> cases = {
      {"the LAN drive is missing", drive + "\\bkp_000416\\lb1\\send_x.txt", OpenMode::Append, 76},
      {"the LAN folder is missing", root + "\\missing\\lb1\\send_x.txt", OpenMode::Append, 76},
      {"the notes file is missing", work + "\\notes_y.txt", OpenMode::Read, 53},
      {"the folder of the file is missing", root + "\\nofolder\\notes_x.txt", OpenMode::Read, 76},
      {"a file stands where a folder should", work + "\\notes_x.txt\\notes_x.txt", OpenMode::Read, 76},
      {"a folder is read as a file", work, OpenMode::Read, 75},
      {"a folder is appended to", work, OpenMode::Append, 75},
      {"a name of 300 characters", work + "\\" + std::string(300, 'n') + ".txt", OpenMode::Append, 52},
      {"a path of 300 characters", work + std::string(150, 'n') + "\\" + std::string(150, 'n'), OpenMode::Append,
       52},
      {"a question mark in the name", work + "\\masterFile_a?.txt", OpenMode::Append, 52},
      {"an asterisk in the name", work + "\\masterFile_*.txt", OpenMode::Read, 52},
      {"a colon in the name", work + "\\masterFile_a:b.txt", OpenMode::Append, 52},
      {"a vertical bar in the name", work + "\\send_a|b.txt", OpenMode::Append, 52},
      {"quotes in the name", work + "\\send_\"a\".txt", OpenMode::Append, 52},
      {"angle brackets in the name", work + "\\send_<a>.txt", OpenMode::Write, 52},
      {"a tab in the name", work + "\\send_a\tb.txt", OpenMode::Append, 52},
      {"a way up out of the folder", work + "\\..\\masterFile_x.txt", OpenMode::Append, 52},
      {"a drive that is not a letter", "1:\\zelmwork\\m.txt", OpenMode::Append, 52},
      {"an empty path", "", OpenMode::Read, 52},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf([&] { files.open(c.path, c.mode); }), c.number) << c.what;
  }
  // The ".." case would resolve to masterFile_x.txt in root. Its absence shows the refusal came
  // before anything was created.
  EXPECT_FALSE(exists(wroot + L"\\masterFile_x.txt", false)) << "the way up led out of the folder";
  // createFolder follows the same numbers: 75 when a file holds the name, 76 when the drive is
  // missing.
  EXPECT_EQ(errorOf([&] { files.createFolder(work + "\\notes_x.txt"); }), 75) << "a file has the folder's name";
  EXPECT_EQ(errorOf([&] { files.createFolder(drive + "\\zelmwork"); }), 76) << "a folder on a missing drive";
}

TEST_F(Win32FileSystemTest, AReadOnlyFileIsPermissionDenied) {
  files.createFolder(root);
  const std::string path = root + "\\masterFile_x.txt";
  ASSERT_TRUE(::CloseHandle(::CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_READONLY, nullptr)));
  // This opening for writing shows whether read-only is enforced here. Where it is not, the
  // program's 70 cannot occur, so the test skips.
  const HANDLE probe = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    GTEST_SKIP() << "this system lets its user write a read-only file (Wine run as root does)";
  }
  EXPECT_EQ(errorOf([&] { files.open(path, OpenMode::Append); }), 70);
  EXPECT_EQ(errorOf([&] { files.open(path, OpenMode::Write); }), 70);
  EXPECT_EQ(errorOf([&] { files.open(path, OpenMode::Read)->close(); }), 0);
}

TEST_F(Win32FileSystemTest, AFileHeldWithoutSharingIsPermissionDenied) {
  files.createFolder(root);
  const std::string path = root + "\\send_x.txt";
  // Share mode 0 lets no other handle open the file at all. Each of the program's three modes
  // therefore meets a sharing violation and must report 70, as a read-only file does.
  const HANDLE locker =
      ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
  ASSERT_NE(locker, INVALID_HANDLE_VALUE);
  for (const OpenMode mode : {OpenMode::Read, OpenMode::Write, OpenMode::Append}) {
    EXPECT_EQ(errorOf([&] { files.open(path, mode); }), 70) << static_cast<int>(mode);
  }
  ::CloseHandle(locker);
  // Once the holder is closed the same path opens, so the earlier 70s came from the lock alone.
  EXPECT_EQ(errorOf([&] { files.open(path, OpenMode::Append)->close(); }), 0);
}

TEST_F(Win32FileSystemTest, OthersReadAndAppendWhileTheFileIsOpen) {
  files.createFolder(root);
  const std::string path = root + "\\masterFile_x.txt";
  auto appending = files.open(path, OpenMode::Append);
  appending->append("first\r\n");

  // The instructor's reader, and a second copy of the program.
  const HANDLE reader = ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE) << ::GetLastError();
  auto other = files.open(path, OpenMode::Append);
  other->append("second\r\n");
  auto reading = files.open(path, OpenMode::Read);
  // The reading handle sees both appends before any sync, so append hands its bytes to Windows at
  // once instead of holding them back.
  EXPECT_EQ(reading->read(100), "first\r\nsecond\r\n");

  // Both appenders write at the end as it is at the moment of writing.
  appending->append("third\r\n");
  // The fourth line lands after the third although other last wrote before it. Each handle writes
  // at the current end, never at a position it remembers.
  other->append("fourth\r\n");
  appending->sync();
  other->sync();
  for (auto* file : {appending.get(), other.get(), reading.get()}) file->close();
  // reader was checked with EXPECT, not ASSERT, so it can still be invalid here.
  if (reader != INVALID_HANDLE_VALUE) ::CloseHandle(reader);
  EXPECT_EQ(contentOf(wide(path)), "first\r\nsecond\r\nthird\r\nfourth\r\n");
}

TEST_F(Win32FileSystemTest, TwoHandlesAppendingAtOnceKeepEveryEntryWhole) {
  files.createFolder(root);
  const std::string path = root + "\\send_x.txt";
  constexpr int kEntries = 1000;
  // Each entry is several lines of one letter, of a length of its own.
  auto entry = [](char writer, int n) {
    std::string e;
    for (int line = 0; line < 3 + n % 5; ++line) e += std::string(10 + (n * 7 + line) % 60, writer) + "\r\n";
    return e + std::to_string(n) + "\r\n";
  };
  auto writeAll = [&](char writer) {
    auto file = files.open(path, OpenMode::Append);
    for (int n = 0; n < kEntries; ++n) file->append(entry(writer, n));
    file->close();
  };
  std::thread a(writeAll, 'a');
  std::thread b(writeAll, 'b');
  a.join();
  b.join();

  // Taken apart entry by entry: each must be exactly the next one of its writer.
  const std::string all = contentOf(wide(path));
  std::size_t at = 0;
  int next[2] = {0, 0};
  // Entries are read back in order. The first byte names the writer, that writer's next expected
  // entry must match byte for byte, and the cursor moves past it. Any other first byte means one
  // writer cut into the other's entry.
  while (at < all.size()) {
    const int writer = all[at] == 'a' ? 0 : 1;
    ASSERT_TRUE(all[at] == 'a' || all[at] == 'b') << "at byte " << at;
    const std::string expected = entry(writer == 0 ? 'a' : 'b', next[writer]);
    ASSERT_EQ(all.compare(at, expected.size(), expected), 0) << "entry " << next[writer] << " of " << all[at];
    at += expected.size();
    ++next[writer];
  }
  // Both counts reaching 1000 shows that no entry was lost, as well as none torn.
  EXPECT_EQ(next[0], kEntries);
  EXPECT_EQ(next[1], kEntries);
}

// A disk that fills up: tests/windows/wine_run.sh mounts a small one, when it
// may, and names a folder on it in ANSWERBOOK_SMALL_DISK_FOLDER. Entries are
// appended until the disk is full; the last one, which the disk took only in
// part, must leave nothing of itself.
TEST_F(Win32FileSystemTest, AFailedAppendLeavesNothingOfItself) {
  const char* folder = std::getenv("ANSWERBOOK_SMALL_DISK_FOLDER");
  if (folder == nullptr || *folder == '\0') {
    GTEST_SKIP() << "needs a small disk: tests/windows/wine_run.sh mounts one when run as root";
  }
  const std::string path = std::string(folder) + "\\masterFile_full.txt";
  // Each entry is 1000 bytes with its line end. The loop ends at the first failure, or after 10000
  // entries if the disk never fills.
  const std::string entry = std::string(998, 'k') + "\r\n";
  auto file = files.open(path, OpenMode::Append);
  int whole = 0;
  int error = 0;
  while (error == 0 && whole < 10000) {
    error = errorOf([&] { file->append(entry); });
    if (error == 0) ++whole;
  }
  file->close();
  const std::string content = contentOf(wide(path));
  ::DeleteFileW(wide(path).c_str());
  EXPECT_EQ(error, err::kDiskFull);
  EXPECT_GT(whole, 0);
  std::string wholeEntries;
  for (int n = 0; n < whole; ++n) wholeEntries += entry;
  // Only whole entries may remain: exactly whole times 1000 bytes, with no partial tail from the
  // failed append.
  EXPECT_EQ(content.size(), wholeEntries.size());
  EXPECT_TRUE(content == wholeEntries) << "only whole entries";
}

void writeFile(const std::wstring& path, const std::string& content) {
  // CREATE_ALWAYS replaces any earlier content, so each loop case starts from exactly the given
  // bytes. The ASSERTs end only this helper, not the test that called it.
  const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(::WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &done, nullptr));
  ::CloseHandle(h);
}

// The end of a file tells whether a block must start with a line end.
TEST_F(Win32FileSystemTest, TheTailIsTheLastBytesOfAFile) {
  files.createFolder(root);
  struct Case {
    const char* content;
    std::string tail;
  };
  // tail(path, 2) gives the last two bytes, or the whole file when it is shorter: "" stays "", "x"
  // stays "x", and "torn\r" gives "n\r".
  const Case cases[] = {{"", ""}, {"x", "x"}, {"ab\r\n", "\r\n"}, {"torn\r", "n\r"}};
  for (const Case& c : cases) {
    writeFile(wroot + L"\\f.txt", c.content);
    EXPECT_EQ(files.tail(root + "\\f.txt", 2), c.tail) << c.content;
  }
  EXPECT_EQ(errorOf([&] { files.tail(root + "\\missing.txt", 2); }), err::kFileNotFound);
  EXPECT_EQ(errorOf([&] { files.tail(root + "\\none\\missing.txt", 2); }), err::kPathNotFound);
  EXPECT_EQ(errorOf([&] { files.tail(root, 2); }), err::kPathFileAccessError);
}

// A block is cut off only while it is still the end of its file.
TEST_F(Win32FileSystemTest, CutOffTakesBackOnlyTheBytesAtTheEnd) {
  files.createFolder(root);
  const std::wstring file = wroot + L"\\m.txt";
  // Each shared case gives the starting content, the bytes to cut, whether cutOff must report
  // taking them, and the content afterwards.
  for (const CutOffCase& c : kCutOffCases) {
    writeFile(file, c.content);
    EXPECT_EQ(files.cutOff(root + "\\m.txt", c.cut), c.taken) << c.what;
    EXPECT_EQ(contentOf(file), c.after) << c.what;
  }
  // While the program holds the file open for appending, as a click does.
  writeFile(file, "head\r\n");
  // cutOff succeeds while the program's own append handle is open. The next append on that handle
  // lands right after "head\r\n", at the shortened end and not at its old position.
  auto appending = files.open(root + "\\m.txt", OpenMode::Append);
  appending->append("block\r\n");
  EXPECT_TRUE(files.cutOff(root + "\\m.txt", "block\r\n"));
  appending->append("next\r\n");
  appending->close();
  EXPECT_EQ(contentOf(file), "head\r\nnext\r\n");
  EXPECT_EQ(errorOf([&] { files.cutOff(root + "\\gone.txt", "x"); }), err::kFileNotFound);
}

// What may stand where a record file should be, put there by another
// student on the LAN drive or by mistake: the program must neither wait on
// it nor write what is meant for the record anywhere else. Each way in is
// refused with 75, naming the file by the program's path, and nothing is
// written anywhere.
TEST_F(Win32FileSystemTest, WhatIsNotAPlainFileOfItsOwnIsRefusedNamingTheFile) {
  files.createFolder(root + "\\w");
  const std::string record = root + "\\w\\masterFile_Ada.txt";
  const std::wstring classmate = wroot + L"\\classmate.txt";
  const std::string theirs = "the classmate's own record\r\nx\r\n";

  struct Case {
    const char* what;
    std::function<bool()> make;  // false: this system cannot make it
  };
  // A folder, a hard link that makes the record a second name of the classmate's file, and a
  // symbolic link to that file.
  const Case cases[] = {
      {"a folder", [&] { return ::CreateDirectoryW(wide(record).c_str(), nullptr) != 0; }},
      {"a second name of a classmate's file",
       [&] { return ::CreateHardLinkW(wide(record).c_str(), classmate.c_str(), nullptr) != 0; }},
      {"a link to a classmate's file",
       [&] {
         // Unprivileged, where the system allows it (developer mode). Wine
         // says it made one and makes none.
         const DWORD unprivileged = 0x2;
         if (!::CreateSymbolicLinkW(wide(record).c_str(), classmate.c_str(), unprivileged)) return false;
         const DWORD attributes = ::GetFileAttributesW(wide(record).c_str());
         // Success counts only when the path carries the reparse-point attribute.
         return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
       }},
  };
  for (const Case& c : cases) {
    writeFile(classmate, theirs);
    if (!c.make()) {
      std::cout << "not tried here: " << c.what << " (this system cannot make one)\n";
      continue;
    }
    // kWaysIn holds the three opens, tail and cutOff. Each must be refused with 75 and the
    // program's own path, and the classmate's bytes must stay as rewritten before the case.
    for (const auto& [way, reach] : kWaysIn) {
      EXPECT_EQ(refusalOf([&] { reach(files, record); }), "75 " + record) << c.what << ", " << way;
    }
    EXPECT_EQ(contentOf(classmate), theirs) << c.what;
    // What was made is removed as a file, or as a folder when that fails, so the next case can
    // make its own.
    if (!::DeleteFileW(wide(record).c_str())) ::RemoveDirectoryW(wide(record).c_str());
  }
}

// A device or a pipe is not a file on a disk: refused, never waited on.
TEST_F(Win32FileSystemTest, ADeviceOrAPipeIsRefusedNamingIt) {
  files.createFolder(root);
  // NUL names the device even inside a real folder. It must be refused under the path the program
  // gave.
  const std::string device = root + "\\NUL";
  for (const auto& [way, reach] : kWaysIn) {
    EXPECT_EQ(refusalOf([&] { reach(files, device); }), "75 " + device) << "NUL, " << way;
  }
  const std::string pipe = "\\\\.\\pipe\\answerbook-test-" + std::to_string(::GetCurrentProcessId());
  std::vector<HANDLE> servers;
  for (const auto& [way, reach] : kWaysIn) {
    // An instance of the pipe waits for each way in.
    const HANDLE server = ::CreateNamedPipeW(wide(pipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                             PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    servers.push_back(server);
    EXPECT_EQ(refusalOf([&] { reach(files, pipe); }), "75 " + pipe) << "a pipe, " << way;
  }
  for (const HANDLE server : servers) ::CloseHandle(server);
}

TEST_F(Win32FileSystemTest, SyncingTheFolderOfAFileNeedsTheFolder) {
  files.createFolder(root);
  // The folder is synced while the program still holds the new file open. A missing folder gives
  // kPathNotFound.
  auto file = files.open(root + "\\new.txt", OpenMode::Append);
  EXPECT_NO_THROW(files.syncFolderOf(root + "\\new.txt"));
  EXPECT_EQ(errorOf([&] { files.syncFolderOf(root + "\\none\\new.txt"); }), err::kPathNotFound);
  file->close();
}

TEST(Win32PathTest, ProgramPathsBecomeWidePathsAsTheyAre) {
  struct Case {
    std::string path;
    std::wstring wide;
  };
  // Each byte is mapped on its own and nothing else changes: 0x80, 0x8A, 0x9F and 0xFF become
  // U+20AC, U+0160, U+0178 and U+00FF. Forward slashes, a server share prefix and runs of dots
  // stay as written.
  const std::vector<Case> cases = {
      {"c:\\zelmwork", L"c:\\zelmwork"},
      {"i:\\bkp_000416\\My Documents\\distance students\\interactive problems\\lb1\\send_0412Ren\xE9.txt",
       L"i:\\bkp_000416\\My Documents\\distance students\\interactive problems\\lb1\\send_0412Ren\u00E9.txt"},
      {"c:\\zelmwork\\notes_\x80\x8A\x9F\xFF.txt", L"c:\\zelmwork\\notes_\u20AC\u0160\u0178\u00FF.txt"},
      {"\\\\server\\share\\lb1\\query.txt", L"\\\\server\\share\\lb1\\query.txt"},
      {"zelmwork/query.txt", L"zelmwork/query.txt"},
      {"c:\\a.b\\...x", L"c:\\a.b\\...x"},
  };
  for (const Case& c : cases) EXPECT_EQ(windowsPath(c.path), c.wide) << c.path;
}

TEST(Win32ErrorTest, EveryWindowsErrorHasTheProgramsNumber) {
  struct Case {
    DWORD code;
    int number;
  };
  // Each code is given a path whose folder exists and whose file does not, so these numbers follow
  // from the code alone.
  const std::vector<Case> cases = {
      {ERROR_FILE_NOT_FOUND, 53},      {ERROR_PATH_NOT_FOUND, 76},     {ERROR_INVALID_DRIVE, 76},
      {ERROR_BAD_NETPATH, 76},         {ERROR_BAD_NET_NAME, 76},       {ERROR_DIRECTORY, 76},
      {ERROR_ACCESS_DENIED, 70},       {ERROR_SHARING_VIOLATION, 70},  {ERROR_LOCK_VIOLATION, 70},
      {ERROR_NETWORK_ACCESS_DENIED, 70}, {ERROR_WRITE_PROTECT, 75},    {ERROR_ALREADY_EXISTS, 75},
      {ERROR_FILE_EXISTS, 75},         {ERROR_DISK_FULL, 61},          {ERROR_HANDLE_DISK_FULL, 61},
      {1295, 61}, {ERROR_FILE_TOO_LARGE, 61},     {ERROR_TOO_MANY_OPEN_FILES, 67},
      {ERROR_INVALID_NAME, 52},        {ERROR_BAD_PATHNAME, 52},       {ERROR_FILENAME_EXCED_RANGE, 52},
      {ERROR_NOT_ENOUGH_MEMORY, 7},    {ERROR_OUTOFMEMORY, 7},         {ERROR_CRC, 57},
      {ERROR_NOT_READY, 57},           {ERROR_NETNAME_DELETED, 57},
  };
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
  ASSERT_GT(n, 0u);
  // GetTempPathW returns the length without the terminating null and a path ending in a separator,
  // so "no such file" names a file directly inside it.
  const std::wstring folder(temp, n);
  for (const Case& c : cases) {
    EXPECT_EQ(errorNumberOf(c.code, folder + L"no such file"), c.number) << "Windows error " << c.code;
  }
  // Here the path decides. Access denied on an existing folder is 75 rather than 70, and file not
  // found is 76 rather than 53 when the folder is missing too.
  EXPECT_EQ(errorNumberOf(ERROR_ACCESS_DENIED, folder), 75) << "a folder opened as a file";
  EXPECT_EQ(errorNumberOf(ERROR_FILE_NOT_FOUND, folder + L"no such folder\\no such file"), 76)
      << "a file not found in a folder that is missing";
}

}  // namespace
}  // namespace answerbook
