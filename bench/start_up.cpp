/*
 * Times the program from its start to its first mapped top-level window, against a minimal Qt
 * program, on a private Xvfb screen. Rounds alternate the two programs; the first kWarmUps rounds
 * are dropped, and the medians of the other kRuns become value and baseline. Any exception becomes
 * the figure's failure instead.
 */
#include "start_up.h"

#include <stdexcept>
#include <vector>

#include "bench_run.h"
#include "timing.h"
#include "virtual_screen.h"

namespace answerbook::bench {
namespace {

constexpr int kRuns = 15;
constexpr int kWarmUps = 2;

}  // namespace

Figure startUpFigure(const std::string& program, const std::string& minimalProgram, const std::string& scratch) {
  Figure figure{"start-up to the first input box", 0, "minimal Qt program showing one input box", 0, "ms", 1.3, {}};
  const std::string folder = makeScratchFolder(scratch);
  try {
    VirtualScreen screen;
    // Both programs get the same environment, pointed at the virtual display and at the scratch
    // folder.
    const std::vector<std::string> env =
        environmentWith({"DISPLAY=" + screen.display(), "QT_QPA_PLATFORM=xcb", "ANSWERBOOK_DRIVES=" + folder,
                         "XDG_STATE_HOME=" + folder + "/state"});
    std::vector<double> programMs, minimalMs;
    for (int i = 0; i < kWarmUps + kRuns; ++i) {
      const double p = screen.timeToFirstWindow({program}, env);
      const double m = screen.timeToFirstWindow({minimalProgram}, env);
      if (i < kWarmUps) continue;
      programMs.push_back(p);
      minimalMs.push_back(m);
    }
    figure.value = median(programMs);
    figure.baseline = median(minimalMs);
  } catch (const std::exception& e) {
    figure.failure = e.what();
  }
  removeFolder(folder);
  return figure;
}

}  // namespace answerbook::bench
