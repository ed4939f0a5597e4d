#pragma once

#include <string>
#include <vector>

#include "support/run_builder.h"
#include "window/main_window.h"

class QPlainTextEdit;

namespace answerbook::bench {

// One run of the real program in its real window (shown, offscreen), on
// real files under `drivesFolder`, with the host's clock and the program's
// random numbers: only the boxes and the desktop are the tests' stand-ins,
// so that the start-up boxes are answered from a list and the end of the
// program is only noted. Clicks go through the window's own buttons, and a
// click is over when the window has handled the events it caused, repaints
// included.
class BenchRun {
 public:
  // With `draftFolder`, the program's own drafts in it; otherwise the
  // drafts of the tests' stand-in, in memory.
  BenchRun(const std::string& drivesFolder, const std::string& studentName, const std::string& draftFolder = "");

  // Answers the start-up boxes: home user, the student, assignment 1.
  void load();
  void click(const char* button);
  QPlainTextEdit& box(const char* name);
  // What the student would type into the answer box.
  void type(const std::string& cp1252);
  // The files of the run, on this host.
  std::string hostPath(const std::string& programPath) const { return run_.hostPath(programPath); }

  RunState& state() { return run_.state(); }
  Form& form() { return *run_.form; }
  const Controls& controls() const { return run_.controls(); }
  // Every message and error box shown so far: one in the middle of a
  // measurement means that it measured the wrong thing.
  std::vector<std::string> messages() const;
  // Whether the program asked for its end.
  bool ended() const { return run_.world.desktop.ends > 0; }

  MainWindow window;

 private:
  std::string studentName_;
  testing::FakeRun run_;
};

// A fresh folder for the files of one benchmark, on the disk the benchmark
// runs from (not a memory file system, where a flush costs nothing).
std::string makeScratchFolder(const std::string& under);
void removeFolder(const std::string& folder);

}  // namespace answerbook::bench
