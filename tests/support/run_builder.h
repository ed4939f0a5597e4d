#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "form/form.h"
#include "support/events.h"
#include "support/fake_platform.h"

namespace answerbook {
class MainWindow;
}

namespace answerbook::testing {

inline const std::string kHome = "c:\\zelmwork";
inline const std::string kLan = "i:\\bkp_000416\\My Documents\\distance students\\interactive problems\\lb1";

// The record files of loadExam()'s student on the fake clock's day.
inline const std::string kMasterFile = kHome + "\\masterFile_First_Middle_Last.txt";
inline const std::string kSendFile = kHome + "\\send_0307First_Middle_Last.txt";
inline const std::string kNotesFile = kHome + "\\notes_First_Middle_Last.txt";

// Which parts of a run are real instead of the fakes of FakeWorld. Every
// call swaps one part; what is not swapped stays a fake that the test
// scripts and reads.
//
//   FakeRun run;                                              all faked
//   FakeRun run(RunBuilder().hostFiles(drives));              this host's files
//   FakeRun run(RunBuilder().window(window).qtDesktop());     the real window and clipboard
//
// The host's parts are in the answerbook_support_host library, the Qt ones
// in answerbook_support_window.
class RunBuilder {
 public:
  // This host's files, the program's drives under `drivesFolder`.
  RunBuilder& hostFiles(const std::string& drivesFolder);
  // The host's clock.
  RunBuilder& hostClock();
  // The program's own drafts (written by a thread of their own) in this
  // host's folder `folder`.
  RunBuilder& hostDrafts(const std::string& folder);
  // The program's own random numbers.
  RunBuilder& standardRandom();
  // The Qt desktop: the system's clipboard, its bell and the end of the process.
  RunBuilder& qtDesktop();
  // Controls of the test's own, such as ones that fail.
  RunBuilder& controls(const Controls& controls);
  // The window's widgets as the controls, and the window's events to the
  // form. The window must outlive the run.
  RunBuilder& window(MainWindow& window);

 private:
  friend class FakeRun;

  std::function<std::unique_ptr<FileSystem>()> files_;
  std::function<std::string(const std::string&)> hostPath_;  // with the host's files
  std::function<std::unique_ptr<Clock>()> clock_;
  std::function<std::unique_ptr<Random>()> random_;
  std::function<std::unique_ptr<Desktop>()> desktop_;
  std::function<std::unique_ptr<DraftStore>()> drafts_;
  std::optional<Controls> controls_;
  std::function<void(Form*)> attach_;  // with a window
};

// One run of the program: the form on the parts RunBuilder chose, the fakes
// of `world` for the rest. load() answers the start-up boxes and runs the
// load handler.
class FakeRun {
 public:
  explicit FakeRun(const RunBuilder& parts = RunBuilder());
  ~FakeRun();
  FakeRun(const FakeRun&) = delete;
  FakeRun& operator=(const FakeRun&) = delete;

  void load(std::initializer_list<std::optional<std::string>> answers);

  // The usual start: home user First Middle Last, initials XYZ, assignment 1.
  void loadExam() { load({"1", "First Middle Last", "XYZ", "1"}); }

  // Replaces the script after the load: the lines from index 1 on, the
  // position on `index`.
  void script(std::initializer_list<std::string> lines, long long index = 0);

  // Returns what the click reported it did.
  EventReport click(Event event) { return form->handle(wiringOf(event)); }

  // The program started again after the last one ended: a new form on the
  // same files, clock and controls.
  void restart();

  RunState& state() { return form->state; }
  bool ended() const { return form->ended(); }

  // A record file's bytes as they are now, wherever the run's files are.
  std::string file(const std::string& path) const;
  // Where a file of the program lies on this host; only with the host's files.
  std::string hostPath(const std::string& programPath) const;

  // The parts the form reaches the world through.
  Platform platform();
  const Controls& controls() const { return controls_; }

  FakeWorld world;

 private:
  void start();

  std::unique_ptr<FileSystem> files_;
  std::function<std::string(const std::string&)> hostPath_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<DraftStore> drafts_;
  Controls controls_;
  std::function<void(Form*)> attach_;

 public:
  // Last, so that it goes before the parts it holds on to.
  std::unique_ptr<Form> form;
};

}  // namespace answerbook::testing
