#include "host/posix_draft_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/draft_writer.h"
#include "support/draft_store_contract.h"
#include "support/error_of.h"
#include "support/scratch_folder.h"

namespace answerbook {
namespace {

namespace fs = std::filesystem;

class PosixDraftFilesTest : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch{"drafts"};
  // The folder and the one above it do not exist yet.
  fs::path folder = scratch.path() / "state" / "answerbook";
  PosixDraftFiles files{folder.string()};

  static std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PosixDraftFilesTest, TheProgramsStoreKeepsTheContractOfEveryDraftStore) {
  int made = 0;
  testing::expectDraftStoreContract([&] {
    const fs::path own = scratch.path() / std::to_string(++made) / "answerbook";
    return std::make_unique<DraftWriter>(std::make_unique<PosixDraftFiles>(own.string()));
  });
}

// One file a student, named as the record files are, for this user alone;
// nothing written aside stays beside it.
TEST_F(PosixDraftFilesTest, TheDraftIsAFileOfTheStudentsOwnInAFolderForTheUserAlone) {
  files.replace("Ren\xE9_Dupont", "the bytes\r\n\xE9\x80");
  files.replace("Ren\xE9_Dupont", "the new bytes");
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"draft_Ren\xC3\xA9_Dupont.txt"});
  EXPECT_EQ(contentOf(folder / "draft_Ren\xC3\xA9_Dupont.txt"), "the new bytes");
  EXPECT_EQ(files.read("Ren\xE9_Dupont"), "the new bytes");
  struct stat st{};
  ASSERT_EQ(::stat((folder / "draft_Ren\xC3\xA9_Dupont.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  for (const fs::path& made : {folder, folder.parent_path()}) {
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  EXPECT_EQ(files.folder(), folder.string());

  files.remove("Ren\xE9_Dupont");
  EXPECT_TRUE(namesInFolder().empty());
  EXPECT_EQ(files.read("Ren\xE9_Dupont"), std::nullopt);
  files.remove("Ren\xE9_Dupont");
}

// The new draft goes in by a rename over whatever has the name: a link
// there is replaced itself, and the file it leads to is not touched.
TEST_F(PosixDraftFilesTest, ALinkInTheDraftsPlaceIsReplacedNotFollowed) {
  fs::create_directories(folder);
  const fs::path other = scratch.path() / "other.txt";
  std::ofstream(other) << "someone else's";
  fs::create_symlink(other, folder / "draft_Ada.txt");
  EXPECT_EQ(errorOf([&] { files.read("Ada"); }), err::kPathFileAccessError);
  files.replace("Ada", "Ada's draft");
  EXPECT_FALSE(fs::is_symlink(folder / "draft_Ada.txt"));
  EXPECT_EQ(contentOf(folder / "draft_Ada.txt"), "Ada's draft");
  EXPECT_EQ(contentOf(other), "someone else's");
}

// What is not a plain file of its own is refused at once, never waited on,
// and what no answer can be is refused too; each stays as it was.
TEST_F(PosixDraftFilesTest, WhatIsNotADraftFileIsRefusedWithoutWaiting) {
  fs::create_directories(folder);
  const fs::path draft = folder / "draft_Ada.txt";
  const struct {
    const char* what;
    std::function<void()> make;
    int error;
  } cases[] = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(draft.c_str(), 0600), 0); }, err::kPathFileAccessError},
      {"a folder", [&] { fs::create_directory(draft); }, err::kPathFileAccessError},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", draft); }, err::kPathFileAccessError},
      {"a second name of another file",
       [&] {
         std::ofstream(scratch.path() / "x") << "x";
         fs::create_hard_link(scratch.path() / "x", draft);
       },
       err::kPathFileAccessError},
      {"a file longer than any answer",
       [&] {
         std::ofstream(draft).close();
         fs::resize_file(draft, kLongestDraft + 1);
       },
       err::kBadRecordLength},
  };
  for (const auto& c : cases) {
    c.make();
    EXPECT_EQ(errorOf([&] { files.read("Ada"); }), c.error) << c.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(draft))) << c.what;
    fs::remove_all(draft);
    fs::remove(scratch.path() / "x");
  }
}

// A draft that cannot be written leaves the one before it whole, and
// nothing of itself.
TEST_F(PosixDraftFilesTest, AFailedDraftLeavesTheOldOneAndNothingOfItself) {
  files.replace("Ada", "the old draft");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const int error = errorOf([&] { files.replace("Ada", std::string(1000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(error, err::kDiskFull);
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"draft_Ada.txt"});
  EXPECT_EQ(files.read("Ada"), "the old draft");
}

// A folder that cannot be made (a file stands where it would go) fails the
// draft with its number; there is no draft to read there.
TEST_F(PosixDraftFilesTest, AFolderThatCannotBeMadeIsPathNotFound) {
  std::ofstream(scratch.path() / "state") << "a file";
  EXPECT_EQ(errorOf([&] { files.replace("Ada", "draft"); }), err::kPathNotFound);
  EXPECT_EQ(files.read("Ada"), std::nullopt);
  EXPECT_EQ(errorOf([&] { files.remove("Ada"); }), 0);
}

// A process killed while it wrote a new draft beside the old one leaves it
// there; the next start removes it, and leaves what a running process is
// writing and the files of other students.
TEST_F(PosixDraftFilesTest, WhatAKilledProcessLeftAsideGoesAtTheNextStart) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string gone = std::to_string(child);
  const std::string running = std::to_string(::getpid());
  fs::create_directories(folder);
  for (const std::string& name : {"draft_Ada.txt." + gone + ".tmp", "draft_Ada.txt." + running + ".tmp",
                                 "draft_Bob.txt." + gone + ".tmp", "draft_Ada.txt.x" + gone + ".tmp"}) {
    std::ofstream(folder / name) << "half a draft";
  }
  EXPECT_EQ(files.read("Ada"), std::nullopt);
  EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"draft_Ada.txt." + running + ".tmp",
                                                       "draft_Ada.txt.x" + gone + ".tmp",
                                                       "draft_Bob.txt." + gone + ".tmp"}));
}

// Whatever is in the draft's place goes aside under the first free name,
// never over a file set aside before, a pipe as a pipe.
TEST_F(PosixDraftFilesTest, SettingAsideTakesTheFirstFreeNameAndReplacesNothing) {
  fs::create_directories(folder);
  std::ofstream(folder / "draft_Ada-unread-1.txt") << "set aside before";
  std::ofstream(folder / "draft_Ada.txt") << "torn";
  EXPECT_EQ(files.setAside("Ada"), "draft_Ada-unread-2.txt");
  ASSERT_EQ(::mkfifo((folder / "draft_Ada.txt").c_str(), 0600), 0);
  EXPECT_EQ(files.setAside("Ada"), "draft_Ada-unread-3.txt");
  EXPECT_EQ(contentOf(folder / "draft_Ada-unread-1.txt"), "set aside before");
  EXPECT_EQ(contentOf(folder / "draft_Ada-unread-2.txt"), "torn");
  EXPECT_TRUE(fs::is_fifo(folder / "draft_Ada-unread-3.txt"));
  EXPECT_FALSE(fs::exists(folder / "draft_Ada.txt"));
  EXPECT_EQ(errorOf([&] { files.setAside("Ada"); }), err::kFileNotFound);
}

}  // namespace
}  // namespace answerbook
