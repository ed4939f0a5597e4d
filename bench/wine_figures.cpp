#include "wine_figures.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench_run.h"
#include "timing.h"
#include "virtual_screen.h"

namespace answerbook::bench {
namespace {

constexpr int kRuns = 15;
constexpr int kWarmUps = 2;
// The exam has eight lines; each program is clicked seven times.
constexpr int kClicks = 7;

const Figure kStartUp{"start-up of answerbook.exe under Wine to the first input box", 0,
                      "minimal Win32 window under Wine", 0, "ms", 1.3, {}};
// Each text twice: against what the click cannot go below (the click on an
// empty box and the same line added to a bare EDIT control holding the
// same text), with a target, and against the empty box alone, to inform.
const char* const kFloor = "the click on an empty box + the same line added to a bare EDIT box of 1 MiB";
const Figure kParagraph{"Next Question in the native window under Wine, 1 MiB as one paragraph", 0, kFloor, 0, "ms",
                        1.3, {}};
const Figure kParagraphEmpty{kParagraph.name, 0, "the same click, empty box", 0, "ms", 0, {}};
const Figure kLines{"Next Question in the native window under Wine, 1 MiB in lines", 0, kFloor, 0, "ms", 1.3, {}};
const Figure kLinesEmpty{kLines.name, 0, "the same click, empty box", 0, "ms", 0, {}};

// Runs `argv` to its end, within `limitMs`; its exit status.
int runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output,
             double limitMs) {
  const auto start = Clock::now();
  const pid_t child = spawn(argv, env, output);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (millisecondsSince(start) > limitMs) {
      stop(child, SIGKILL);
      throw std::runtime_error(argv.back() + " did not end in time");
    }
    ::usleep(20000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string contentOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A path of this machine as Wine's programs see it, on the drive Z: that
// Wine gives the root folder.
std::string windowsPath(const std::string& path) {
  std::string windows = "Z:" + std::filesystem::absolute(path).string();
  for (char& c : windows) c = c == '/' ? '\\' : c;
  return windows;
}

// Wine's server keeps its socket in a folder of its own under /tmp,
// wine-XXXXXX/server-DEVICE-INODE (the prefix's device and inode in hex),
// which stays when the server has ended: removed once it has.
void removeServerFolder(const std::string& prefix) {
  struct stat s {};
  if (::stat(prefix.c_str(), &s) != 0) return;
  std::ostringstream name;
  name << std::hex << "server-" << s.st_dev << '-' << s.st_ino;
  const char* tmp = std::getenv("TMPDIR");
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp", ignored)) {
    if (entry.path().filename().string().rfind("wine-", 0) != 0) continue;
    if (!std::filesystem::is_directory(entry.path() / name.str(), ignored)) continue;
    std::filesystem::remove_all(entry.path() / name.str(), ignored);
    std::filesystem::remove(entry.path(), ignored);  // only when it is empty
  }
}

// The benchmark's Wine: its own prefix and home folder, its own server kept
// running between the starts (so that no start pays for starting it), no
// Mono or Gecko installers, no menu entries on this machine.
class Wine {
 public:
  Wine(const WineSetup& setup, const std::string& display)
      : setup_(setup),
        env_(environmentWith({"WINEPREFIX=" + setup.prefix, "WINEARCH=win64", "WINEDEBUG=-all",
                              "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d", "HOME=" + setup.prefix + "/home",
                              "XDG_CONFIG_HOME=" + setup.prefix + "/home/.config",
                              "XDG_DATA_HOME=" + setup.prefix + "/home/.local/share",
                              "XDG_CACHE_HOME=" + setup.prefix + "/home/.cache",
                              "DISPLAY=" + display})) {
    for (const std::string& file : {setup.wine, setup.wineserver, setup.minimalProgram, setup.clicks}) {
      if (!std::filesystem::exists(file)) throw std::runtime_error(file + " is missing");
    }
    std::filesystem::create_directories(setup.prefix + "/home");
    if (!std::filesystem::exists(setup.prefix + "/.ready")) {
      if (runToEnd({setup.wine, "wineboot", "--init"}, env_, "/dev/null", 300000) != 0) {
        throw std::runtime_error("cannot make the Wine prefix " + setup.prefix);
      }
      runToEnd({setup.wineserver, "--wait"}, env_, "/dev/null", 120000);
      std::ofstream(setup.prefix + "/.ready");
    }
    runToEnd({setup.wineserver, "--persistent"}, env_, "/dev/null", 60000);
  }
  ~Wine() {
    try {
      runToEnd({setup_.wineserver, "--kill"}, env_, "/dev/null", 60000);
      runToEnd({setup_.wineserver, "--wait"}, env_, "/dev/null", 60000);
    } catch (const std::exception&) {
    }
    // The record files of the runs.
    std::error_code ignored;
    std::filesystem::remove_all(setup_.prefix + "/drive_c/zelmwork", ignored);
    removeServerFolder(setup_.prefix);
  }
  Wine(const Wine&) = delete;
  Wine& operator=(const Wine&) = delete;

  const std::vector<std::string>& env() const { return env_; }

 private:
  WineSetup setup_;
  std::vector<std::string> env_;
};

Figure startUp(VirtualScreen& screen, const Wine& wine, const WineSetup& setup) {
  Figure figure = kStartUp;
  std::vector<double> programMs, minimalMs;
  for (int i = 0; i < kWarmUps + kRuns; ++i) {
    const double p = screen.timeToFirstWindow({setup.wine, setup.program}, wine.env());
    const double m = screen.timeToFirstWindow({setup.wine, setup.minimalProgram}, wine.env());
    if (i < kWarmUps) continue;
    programMs.push_back(p);
    minimalMs.push_back(m);
  }
  figure.value = median(programMs);
  figure.baseline = median(minimalMs);
  return figure;
}

std::vector<Figure> nextQuestion(const Wine& wine, const WineSetup& setup, const std::string& folder) {
  std::vector<Figure> figures = {kParagraph, kParagraphEmpty, kLines, kLinesEmpty};
  const std::string output = folder + "/clicks.txt";
  const int status = runToEnd({setup.wine, setup.clicks, windowsPath(setup.program), std::to_string(kClicks)},
                              wine.env(), output, 15 * 60000);
  const std::string text = contentOf(output);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    double full = 0, empty = 0, floor = 0;
    int clicks = 0;
    if (!(words >> name >> full >> empty >> clicks >> floor) || clicks != kClicks) continue;
    const std::size_t first = name == "paragraph" ? 0 : 2;
    figures[first].value = figures[first + 1].value = full;
    figures[first].baseline = floor;
    figures[first + 1].baseline = empty;
  }
  // What it said last, its reason when it failed.
  std::string last;
  for (std::istringstream again(text); std::getline(again, line);) {
    if (!line.empty()) last = line;
  }
  for (Figure& figure : figures) {
    if (status != 0 || figure.baseline <= 0) {
      figure.failure = last.empty() ? "win32_question_clicks ended with " + std::to_string(status) : last;
    }
  }
  return figures;
}

}  // namespace

std::vector<Figure> wineFigures(const WineSetup& setup, const std::string& scratch) {
  std::vector<Figure> figures = {kStartUp, kParagraph, kParagraphEmpty, kLines, kLinesEmpty};
  const auto failAll = [&](const std::string& why) {
    for (Figure& figure : figures) figure.failure = why;
    return figures;
  };
  if (setup.wine.empty() || setup.wineserver.empty()) return failAll("Wine is not installed (scripts/install-deps)");
  if (!std::filesystem::exists(setup.program)) {
    return failAll(setup.program + " is not built: this build has no native Windows window");
  }

  const std::string folder = makeScratchFolder(scratch);
  try {
    VirtualScreen screen;
    Wine wine(setup, screen.display());
    std::vector<Figure> measured = {startUp(screen, wine, setup)};
    for (Figure& figure : nextQuestion(wine, setup, folder)) measured.push_back(std::move(figure));
    figures = std::move(measured);
  } catch (const std::exception& e) {
    failAll(e.what());
  }
  removeFolder(folder);
  return figures;
}

}  // namespace answerbook::bench
