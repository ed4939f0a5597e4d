#include "host/win32_draft_files.h"

#include <gtest/gtest.h>

#include "host/windows_api.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/draft_writer.h"
#include "host/win32_test_files.h"
#include "support/draft_store_contract.h"
#include "support/error_of.h"

namespace answerbook {
namespace {

using testing::contentOf;
using testing::removeTree;

class Win32DraftFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = testing::freshTempPath(L"drafts");
    ASSERT_TRUE(::CreateDirectoryW(scratch.c_str(), nullptr));
    // A user whose name is in no code page of the program's, and a folder
    // that is not there yet.
    folder = scratch + L"\\\x041F\x043E\x043B\x044C\x0437\x043E\x0432\x0430\x0442\x0435\x043B\x044C\\answerbook";
  }
  void TearDown() override { removeTree(scratch); }

  std::vector<std::wstring> namesInFolder() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
  }

  std::wstring scratch;
  std::wstring folder;
};

TEST_F(Win32DraftFilesTest, TheProgramsStoreKeepsTheContractOfEveryDraftStore) {
  int made = 0;
  testing::expectDraftStoreContract([&] {
    const std::wstring own = scratch + L"\\" + std::to_wstring(++made) + L"\\answerbook";
    return std::make_unique<DraftWriter>(std::make_unique<Win32DraftFiles>(own));
  });
}

// One file a student, named as the record files are, with the name's
// letters as Windows has them; nothing written aside stays beside it.
TEST_F(Win32DraftFilesTest, TheDraftIsAFileOfTheStudentsOwnNamedInUnicode) {
  Win32DraftFiles files(folder);
  files.replace("Ren\xE9_\x80uro", "the bytes\r\n\xE9\x80");
  files.replace("Ren\xE9_\x80uro", "the new bytes");
  EXPECT_EQ(namesInFolder(), std::vector<std::wstring>{L"draft_Ren\x00E9_\x20ACuro.txt"});
  EXPECT_EQ(contentOf(folder + L"\\draft_Ren\x00E9_\x20ACuro.txt"), "the new bytes");
  EXPECT_EQ(files.read("Ren\xE9_\x80uro"), "the new bytes");
  // The folder as the student is told it: what the code page lacks is "?".
  const std::string shown = files.folder();
  EXPECT_TRUE(shown.ends_with("\\????????????\\answerbook")) << shown;

  files.remove("Ren\xE9_\x80uro");
  EXPECT_TRUE(namesInFolder().empty());
  EXPECT_EQ(files.read("Ren\xE9_\x80uro"), std::nullopt);
  files.remove("Ren\xE9_\x80uro");
}

TEST_F(Win32DraftFilesTest, AFolderInTheDraftsPlaceIsRefusedAndSetAside) {
  Win32DraftFiles files(folder);
  files.replace("Ada", "made the folder");
  files.remove("Ada");
  ASSERT_TRUE(::CreateDirectoryW((folder + L"\\draft_Ada.txt").c_str(), nullptr));
  EXPECT_EQ(errorOf([&] { files.read("Ada"); }), err::kPathFileAccessError);
  EXPECT_EQ(files.setAside("Ada"), "draft_Ada-unread-1.txt");
  EXPECT_EQ(files.read("Ada"), std::nullopt);
}

// A process killed while it wrote a new draft beside the old one leaves it
// there; the next start removes it, and leaves what a running process is
// writing and the files of other students.
TEST_F(Win32DraftFilesTest, WhatAKilledProcessLeftAsideGoesAtTheNextStart) {
  Win32DraftFiles files(folder);
  files.replace("Ada", "made the folder");
  files.remove("Ada");
  const std::wstring running = std::to_wstring(::GetCurrentProcessId());
  for (const std::wstring& name : {std::wstring(L"draft_Ada.txt.99999996.tmp"), L"draft_Ada.txt." + running + L".tmp",
                                   std::wstring(L"draft_Bob.txt.99999996.tmp")}) {
    const HANDLE h = ::CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ::CloseHandle(h);
  }
  EXPECT_EQ(files.read("Ada"), std::nullopt);
  EXPECT_EQ(namesInFolder(),
            (std::vector<std::wstring>{L"draft_Ada.txt." + running + L".tmp", L"draft_Bob.txt.99999996.tmp"}));
}

TEST_F(Win32DraftFilesTest, SettingAsideTakesTheFirstFreeNameAndReplacesNothing) {
  Win32DraftFiles files(folder);
  files.replace("Ada", "torn one");
  EXPECT_EQ(files.setAside("Ada"), "draft_Ada-unread-1.txt");
  files.replace("Ada", "torn two");
  EXPECT_EQ(files.setAside("Ada"), "draft_Ada-unread-2.txt");
  EXPECT_EQ(contentOf(folder + L"\\draft_Ada-unread-1.txt"), "torn one");
  EXPECT_EQ(contentOf(folder + L"\\draft_Ada-unread-2.txt"), "torn two");
  EXPECT_EQ(errorOf([&] { files.setAside("Ada"); }), err::kFileNotFound);
}

// A folder that cannot be made (a file stands where it would go) fails the
// draft with its number and leaves nothing; there is no draft to read there.
TEST_F(Win32DraftFilesTest, AFolderThatCannotBeMadeFailsTheDraft) {
  const std::wstring blocked = scratch + L"\\blocked";
  const HANDLE h = ::CreateFileW(blocked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  ::CloseHandle(h);
  Win32DraftFiles files(blocked + L"\\answerbook");
  EXPECT_EQ(errorOf([&] { files.replace("Ada", "draft"); }), err::kPathNotFound);
  EXPECT_EQ(files.read("Ada"), std::nullopt);
  EXPECT_EQ(errorOf([&] { files.remove("Ada"); }), 0);
}

// A full disk: tests/windows/wine_run.sh mounts a small one, when it may,
// and names a folder on it in ANSWERBOOK_SMALL_DISK_FOLDER. A draft larger
// than the disk fails and leaves the old one whole, and nothing of itself.
TEST_F(Win32DraftFilesTest, ADraftTheDiskCannotHoldLeavesTheOldOneAndNothingOfItself) {
  const char* small = std::getenv("ANSWERBOOK_SMALL_DISK_FOLDER");
  if (small == nullptr || *small == '\0') {
    GTEST_SKIP() << "needs a small disk: tests/windows/wine_run.sh mounts one when run as root";
  }
  folder = testing::wide(small) + L"\\answerbook";
  Win32DraftFiles files(folder);
  files.replace("Ada", "the old draft");
  EXPECT_EQ(errorOf([&] { files.replace("Ada", std::string(256 * 1024, 'x')); }), err::kDiskFull);
  EXPECT_EQ(namesInFolder(), std::vector<std::wstring>{L"draft_Ada.txt"});
  EXPECT_EQ(files.read("Ada"), "the old draft");
  removeTree(folder);
}

TEST(Win32DraftFolder, IsTheProgramsFolderInTheUsersLocalApplicationData) {
  std::wstring saved(32767, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", saved.data(), static_cast<DWORD>(saved.size()));
  ASSERT_TRUE(::SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Users\\Ada\\AppData\\Local"));
  const std::wstring folder = defaultDraftFolder();
  if (length > 0) {
    saved.resize(length);
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", saved.c_str());
  } else {
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  }
  EXPECT_EQ(folder, L"C:\\Users\\Ada\\AppData\\Local\\answerbook");
}

}  // namespace
}  // namespace answerbook
