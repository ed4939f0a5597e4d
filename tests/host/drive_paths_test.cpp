/*
 * Checks how a program path such as "c:\zelmwork\x.txt" becomes a path under a drives folder, that
 * a path leading out of that folder is refused with a numbered RunError, and how the drives and
 * draft folders are chosen from environment variables. The environment tests change this process's
 * own variables through TheEnvironment, which puts each one back as its case ends, so no case sees
 * what another set.
 */
#include "host/drive_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/posix_draft_files.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

TEST(HostPath, EachDriveLetterIsAFolderUnderTheDrivesFolder) {
  // The drive letter is lowered to a folder name, both slash kinds separate, doubled and trailing
  // separators drop out, a path with no drive goes under c, and "..txt" is a plain name rather
  // than a step up.
  const std::pair<std::string, std::string> cases[] = {
      {"c:\\zelmwork", "/d/c/zelmwork"},
      {"C:\\zelmwork\\masterFile_A_B.txt", "/d/c/zelmwork/masterFile_A_B.txt"},
      {"i:\\bkp_000416\\My Documents\\distance students\\interactive problems\\lb1\\send_0307X.txt",
       "/d/i/bkp_000416/My Documents/distance students/interactive problems/lb1/send_0307X.txt"},
      {"c:\\a\\\\b\\", "/d/c/a/b"},
      {"c:/a/b", "/d/c/a/b"},
      {"\\a", "/d/c/a"},
      {"c:\\Ren\xE9.txt", "/d/c/Ren\xC3\xA9.txt"},
      {"c:\\..txt", "/d/c/..txt"},
  };
  for (const auto& [program, host] : cases) EXPECT_EQ(hostPath(program, "/d"), host) << program;
}

TEST(HostPath, NothingLeadsOutOfTheDrivesFolder) {
  // Each of these needs a step up, a step to the same folder, or a digit as the drive; none is
  // resolved first.
  for (const std::string bad : {"c:\\..\\x", "c:\\a\\..\\..\\..\\etc\\passwd", "c:\\.\\x", "1:\\x", "\\..\\x"}) {
    try {
      hostPath(bad, "/d");
      // Reached only when hostPath returned rather than threw.
      ADD_FAILURE() << bad;
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), err::kBadFileNameOrNumber) << bad;
    }
  }
}

// Sets variables of this process's environment for one test and puts back
// what they were when it goes.
class TheEnvironment {
 public:
  ~TheEnvironment() {
    // Puts values back newest first, so a name set twice ends with the value it had before the
    // first set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) put(it->first.c_str(), it->second);
  }

  // nullopt: the variable is not there.
  void set(const char* name, const std::optional<std::string>& value) {
    const char* now = std::getenv(name);
    // A missing variable is saved as nullopt, so it is unset again rather than left empty.
    saved_.emplace_back(name, now != nullptr ? std::optional<std::string>(now) : std::nullopt);
    put(name, value);
  }

 private:
  static void put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DrivesFolder, ComesFromTheEnvironment) {
  const struct {
    std::optional<std::string> drives, dataHome, home;
    const char* folder;
  } cases[] = {
      {"/tmp/drives", "/x/data", "/home/student", "/tmp/drives"},
      {std::nullopt, "/x/data", "/home/student", "/x/data/answerbook/drives"},
      {std::nullopt, std::nullopt, "/home/student", "/home/student/.local/share/answerbook/drives"},
      {"", "", "/home/student", "/home/student/.local/share/answerbook/drives"},
  };
  // The environment is made inside the loop, so each case's values are restored before the next
  // case sets its own.
  for (const auto& c : cases) {
    TheEnvironment environment;
    environment.set("ANSWERBOOK_DRIVES", c.drives);
    environment.set("XDG_DATA_HOME", c.dataHome);
    environment.set("HOME", c.home);
    // As the last case shows, an empty ANSWERBOOK_DRIVES and an empty XDG_DATA_HOME both fall
    // through to HOME.
    EXPECT_EQ(defaultDrivesFolder(), c.folder);
  }
}

// The student's own folder for the program's state; an XDG_STATE_HOME that
// is not an absolute path is passed over.
TEST(DraftFolder, ComesFromTheEnvironment) {
  const struct {
    std::optional<std::string> stateHome, home;
    const char* folder;
  } cases[] = {
      {"/x/state", "/home/student", "/x/state/answerbook"},
      {std::nullopt, "/home/student", "/home/student/.local/state/answerbook"},
      {"", "/home/student", "/home/student/.local/state/answerbook"},
      {"relative/state", "/home/student", "/home/student/.local/state/answerbook"},
  };
  for (const auto& c : cases) {
    TheEnvironment environment;
    environment.set("XDG_STATE_HOME", c.stateHome);
    environment.set("HOME", c.home);
    EXPECT_EQ(defaultDraftFolder(), c.folder);
  }
}

}  // namespace
}  // namespace answerbook
