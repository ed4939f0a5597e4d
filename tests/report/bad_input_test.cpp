// Files no student's program wrote, and folders no instructor meant to
// give: each is said, the rest is reported, nothing is changed, nothing
// hangs. (Linux: FIFOs, links and file modes.)

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "report/report_outcome.h"
#include "support/class_folder.h"
#include "support/scratch_folder.h"

namespace answerbook::report {
namespace {

namespace fs = std::filesystem;

// As root every file can be read: the report then runs in a child process
// as the user nobody, for whom a file of mode 000 is what it is for an
// instructor.
Outcome reportAsNobody(const std::vector<std::string>& args) {
  // Not root: a mode 000 file already cannot be read, so the report runs in this process.
  if (::geteuid() != 0) return report(args);
  int pipe[2];
  // Without a pipe the outcome is status -1 with "no pipe" as its error text.
  if (::pipe(pipe) != 0) return {-1, "", "no pipe"};
  const pid_t child = ::fork();
  // The groups and gid are dropped before the uid, since once the uid is nobody the process can no
  // longer change its groups.
  if (child == 0) {
    ::close(pipe[0]);
    const gid_t none[] = {65534};
    // If dropping any of them fails, the parent sees status 100 with empty output.
    if (::setgroups(1, none) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    const Outcome outcome = report(args);
    // Out and err travel through one pipe, joined at a NUL; the parent splits at the first NUL.
    const std::string both = outcome.out + '\0' + outcome.err;
    // A short write ends the child with 101, so the parent does not mistake a cut output for the
    // report's.
    if (::write(pipe[1], both.data(), both.size()) != static_cast<ssize_t>(both.size())) ::_exit(101);
    ::_exit(outcome.status);
  }
  ::close(pipe[1]);
  // The pipe is read to its end before waitpid, so a child whose output fills the pipe cannot
  // block. The parent closed its write end, so read returns 0 once the child exits.
  std::string both;
  char chunk[4096];
  for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) > 0;) both.append(chunk, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::size_t split = both.find('\0');
  // A child killed by a signal yields status -1; with no NUL in the output, err is empty.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, both.substr(0, split),
          split == std::string::npos ? "" : both.substr(split + 1)};
}

// Truncates any earlier content and writes the bytes unchanged.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Every name under a folder, with its kind, size and bytes (links as where they lead).
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  // Keyed by path relative to the folder, so two snapshots compare equal whatever order the walk
  // takes.
  std::map<std::string, std::string> seen;
  // The iterator is built without follow_directory_symlink, so the loop and back links are
  // recorded, not descended into.
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    std::string what;
    // Tested first because is_regular_file follows a link to its target.
    if (it->is_symlink()) {
      what = "link to " + fs::read_symlink(path).string();
    } else if (it->is_regular_file()) {
      struct stat st {};
      ::stat(path.c_str(), &st);
      std::ifstream in(path, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      // Mode bits are part of the entry, so a change of permissions alone also counts as a change.
      what = "file " + std::to_string(st.st_mode & 07777) + " " + bytes.str();
    } else {
      // A FIFO falls here and is never opened, so taking the snapshot cannot hang waiting for a
      // writer.
      what = it->is_directory() ? "folder" : "other";
    }
    seen[fs::relative(path, folder).string()] = what;
  }
  return seen;
}

// Ada's exam; with `longLine`, her first answer is one line of that many bytes.
std::vector<testing::ScriptedStudent> oneStudent(std::size_t longLine = 0) {
  testing::ScriptedRun run = testing::usualRun("03-07-2004", "14:05:09");
  if (longLine > 0) {
    for (testing::Step& step : run.steps) {
      // Only the first Response step gets the long text; the break leaves the rest as usualRun
      // made them.
      if (step.kind != testing::Step::Kind::Response) continue;
      step.text = std::string(longLine, 'x');
      break;
    }
  }
  return {{"Ada Lovelace", "ALB", {run}}};
}

class ReportBadInput : public ::testing::Test {
 protected:
  // Mode 0755 on the scratch folder lets nobody reach the class folder inside it.
  ReportBadInput() : scratch_("report-bad") {
    fs::permissions(scratch_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    testing::writeClassFolder(folder(), oneStudent());
  }
  ~ReportBadInput() override {
    // A file of mode 000 goes with the folder all the same.
    std::error_code ignored;
    for (auto& entry : fs::recursive_directory_iterator(scratch_.path(), ignored)) {
      // Links are skipped because fs::permissions follows them, and the dangling link has no
      // target. The error_code keeps any failure from throwing out of the destructor.
      if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::path folder() const { return scratch_.path() / "class"; }

  testing::ScratchFolder scratch_;
};

TEST_F(ReportBadInput, SaysEachBadFileAndReportsTheRest) {
  writeBytes(folder() / "masterFile_Empty_One.txt", "");
  // The length is given so the embedded NUL bytes are kept rather than ending the string.
  writeBytes(folder() / "send_0307Binary_One.txt", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + "\xFF\xD8");
  writeBytes(folder() / "photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
  // 10 << 20 is 10485760 bytes with no line end.
  writeBytes(folder() / "long line.txt", std::string(10 << 20, 'x'));
  writeBytes(folder() / "notes_Locked_Away.txt", "whatever it holds\r\n");
  fs::permissions(folder() / "notes_Locked_Away.txt", fs::perms::none);
  // A FIFO named like a master file, next to one whose name matches no record file.
  ASSERT_EQ(::mkfifo((folder() / "masterFile_Pipe_Dream.txt").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((folder() / "a pipe.txt").c_str(), 0644), 0);
  // A link from the folder to itself, a link from inner back to its parent, and an absolute link
  // to a missing folder.
  fs::create_directory_symlink(".", folder() / "loop");
  fs::create_directories(folder() / "inner");
  fs::create_directory_symlink("..", folder() / "inner" / "back");
  fs::create_directory_symlink(folder() / "no such folder", folder() / "dangling");
  const auto before = snapshot(folder());

  const fs::path out = scratch_.path() / "out";  // where the report may write, also as nobody
  fs::create_directory(out);
  // Full permissions on out, so the report can write the CSV even as nobody.
  fs::permissions(out, fs::perms::all);
  const Outcome outcome = reportAsNobody({folder().string(), "--csv", (out / "class.csv").string()});
  // Status 1: the report ran and found something.
  EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
  for (const char* said : {
           "masterFile_Empty_One.txt: an empty master file",
           "send_0307Binary_One.txt:3: not a text file (a NUL byte in line 3)",
           "notes_Locked_Away.txt: a notes file that cannot be read: Permission denied",
           "masterFile_Pipe_Dream.txt: named as a record file but not a regular file: not read",
           "a pipe.txt: not a regular file: left out",
           "loop: a link to a folder already read",
           "back: a link to a folder already read",
           "dangling: a link that leads nowhere: left out",
           "Ada Lovelace (ALB): 3 files, 1 run, 7 entries, whole and consistent",
           "4 students, 6 record files, 1 run, 7 entries; 2 other files left out: 4 findings",
       }) {
    EXPECT_NE(outcome.out.find(said), std::string::npos) << said << "\n" << outcome.out;
  }
  // Compares kind, mode and bytes of every entry, so reading must neither create, alter nor chmod
  // anything.
  EXPECT_EQ(snapshot(folder()), before) << "nothing in the folder changed";
}

TEST_F(ReportBadInput, ReadsATenMegabyteLineAndAFolderOfTenThousandFiles) {
  fs::remove_all(folder());
  testing::writeClassFolder(folder(), oneStudent(10 << 20));
  // 10,000 names in all: the three record files and 9997 pages, which the summary counts as other
  // files.
  for (int i = 0; i < 10'000 - 3; ++i) writeBytes(folder() / ("page" + std::to_string(i) + ".txt"), "a page\r\n");
  const Outcome outcome = report({folder().string(), "--html", (scratch_.path() / "class.html").string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("1 student, 3 record files, 1 run, 7 entries; 9997 other files left out: every file "
                             "whole and consistent"),
            std::string::npos)
      << outcome.out.substr(outcome.out.size() > 2000 ? outcome.out.size() - 2000 : 0);
  // The page is larger than the answer, so the long line is written into it in full.
  EXPECT_GT(fs::file_size(scratch_.path() / "class.html"), 10u << 20);
  EXPECT_NE(outcome.out.find("10485760  xxxxxxxx"), std::string::npos) << "its length, and its start";
}

// Reading the FIFO would wait for a writer and /dev/zero never ends, so both must be refused
// before any read.
TEST_F(ReportBadInput, GivenAFifoOrADeviceItNeitherWaitsNorReads) {
  const fs::path fifo = scratch_.path() / "send_0307Ada_Lovelace.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const Outcome outcome = report({fifo.string(), "/dev/zero"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("named as a record file but not a regular file"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("/dev/zero: not a regular file: left out"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace answerbook::report
