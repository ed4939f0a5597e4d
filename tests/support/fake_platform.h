#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/run_error.h"
#include "support/fake_draft_store.h"

namespace answerbook::testing {

// Scripted boxes: answers are taken in order (nullopt is Cancel); every
// prompt, message and error box shown is recorded.
class FakeDialogs : public Dialogs {
 public:
  std::string inputBox(const std::string& prompt) override;
  void messageBox(const std::string& text) override;
  void errorBox(const RunError& error) override;

  void answer(std::optional<std::string> text) { answers.push_back(std::move(text)); }

  std::deque<std::optional<std::string>> answers;  // an exhausted script answers Cancel
  std::vector<std::string> prompts;
  std::vector<std::string> messages;
  std::vector<int> errorBoxes;  // numbers of the untrapped errors reported
  std::vector<std::string> errorBoxFiles;  // the file each one names, empty when none
};

class FakeClock : public Clock {
 public:
  std::string date() override { return today; }
  std::string time() override { return now; }
  float secondsSinceMidnight() override { return seconds; }

  std::string today = "03-07-2004";
  std::string now = "14:05:09";
  float seconds = 50709.0f;
};

// Hands out the chosen draws in order, then `fallback`.
class FakeRandom : public Random {
 public:
  void seed(float s) override { seeds.push_back(s); }
  float next() override;

  std::deque<float> draws;
  float fallback = 0.0f;
  int failWith = 0;  // when set, every draw fails with this error number
  int taken = 0;
  std::vector<float> seeds;
};

class FakeDesktop : public Desktop {
 public:
  void putClipboardPicture(const Picture& picture) override { clipboard = picture; }
  Picture clipboardPicture() override { return clipboard; }
  void beep() override { ++beeps; }
  void endProcess() override { ++ends; }

  Picture clipboard;
  int beeps = 0;
  int ends = 0;
};

enum class FileOp { Open, Read, Write, Sync, Close, CreateFolder, Tail, Cut, SyncFolder };

// A file operation that fails: the first `after` matching operations pass,
// then `times` of them fail (-1: every one from then on).
struct Fault {
  FileOp op;
  std::string pathPart;  // matches paths that contain it; empty matches all
  int error;
  int after = 0;
  int times = 1;
};

// What a power cut does with the bytes written since a file was last synced:
// they are lost, they are kept, or they are kept up to the last boundary of
// a 512-byte sector and the rest is lost.
enum class PowerLoss { UnsyncedLost, UnsyncedKept, UnsyncedKeptToSector };

// The disk at one moment, as far as a power cut cares.
struct FakeDisk {
  std::map<std::string, std::string> files;    // as the program sees them
  std::map<std::string, std::string> durable;  // as they were when last synced
  std::set<std::string> unsyncedNames;         // files created since their folder was synced
  std::set<std::string> folders;               // made for good when created
};

// The files that a power cut at that moment leaves, with the bytes each
// keeps. With `newNamesLost`, a file created in a folder that was not synced
// since is gone altogether. A cut that was not synced is undone, whatever
// `loss` says.
std::map<std::string, std::string> survivorsOf(const FakeDisk& disk, PowerLoss loss, bool newNamesLost);

// Files in memory, under the program's own Windows-style paths. A file can
// only be made in a folder that exists; a failed append writes nothing.
class FakeFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  void createFolder(const std::string& path) override;
  std::optional<std::string> tail(const std::string& path, std::size_t count) override;
  bool cutOff(const std::string& path, std::string_view bytes) override;
  void syncFolderOf(const std::string& path) override;

  void inject(Fault fault) { faults.push_back(fault); }
  bool exists(const std::string& path) const { return files.count(path) != 0; }
  const std::string& content(const std::string& path) const;
  // Throws the injected error when a fault matches.
  void check(FileOp op, const std::string& path);

  // The disk as it is now.
  FakeDisk disk() const { return {files, durable, unsyncedNames, folders}; }
  // Starts on what a power cut left: every byte and every name synced.
  void startFrom(const std::map<std::string, std::string>& survivors, const std::set<std::string>& folderSet);

  std::map<std::string, std::string> files;
  std::map<std::string, std::size_t> synced;  // bytes of each file known to be on disk
  std::map<std::string, std::string> durable;  // each file as it was when last synced
  std::set<std::string> unsyncedNames;  // files created since their folder was last synced
  std::set<std::string> folders;
  std::set<std::string> writeOnly;  // files this user may append to but not read
  // Files that are not plain files of their own (a link, a pipe, a second
  // name of another file): every open, tail and cut of one is refused.
  std::set<std::string> notPlain;
  std::vector<Fault> faults;
  std::map<FileOp, int> calls;  // operations attempted, failed ones included
  // Every operation attempted, in order, with its path: lets a test fail
  // each one of a command's operations in turn.
  std::vector<std::pair<FileOp, std::string>> history;
  int openFiles = 0;
  // Runs before every operation, failing ones included: another program at
  // work on the same files.
  std::function<void(FileOp, const std::string&)> beforeOperation;

  // A power cut: when the operation with this index in `history` is about to
  // run, the disk as it is at that moment is kept in `atPowerCut`. The
  // program runs on; what it does afterwards never reaches that disk.
  std::optional<std::size_t> powerCutBefore;
  std::optional<FakeDisk> atPowerCut;
};

class FakeTextBox : public TextBox {
 public:
  std::string text() const override { return value; }
  void setText(const std::string& text) override { value = text; }
  std::string value;
};

struct Circle {
  double x, y, radius;
  friend bool operator==(const Circle&, const Circle&) = default;
};

class FakePictureBox : public PictureBox {
 public:
  void setScaleHeight(double units) override { scaleHeight = units; }
  void setScaleWidth(double units) override { scaleWidth = units; }
  void circle(double x, double y, double radius) override { circles.push_back({x, y, radius}); }
  Picture picture() const override { return stored; }
  void setPicture(const Picture& picture) override { stored = picture; }

  double scaleHeight = 0;
  double scaleWidth = 0;
  std::vector<Circle> circles;
  Picture stored;
};

class FakeTimer : public Timer {
 public:
  void setEnabled(bool enabled) override {
    if (enabled && !on) ++starts;
    on = enabled;
  }
  bool enabled() const override { return on; }
  bool on = false;
  int starts = 0;  // times it went from off to on
};

// The whole world of one run, faked.
struct FakeWorld {
  FakeDialogs dialogs;
  FakeFileSystem files;
  FakeClock clock;
  FakeRandom random;
  FakeDesktop desktop;
  FakeDraftStore drafts;
  FakeTextBox question;
  FakeTextBox answer;
  FakePictureBox picture1;
  FakePictureBox picture2;
  FakeTimer timer;
  FakeTimer draftTimer;

  Platform platform() { return Platform{dialogs, files, clock, random, desktop, drafts}; }
  Controls controls() { return Controls{question, answer, picture1, picture2, timer, draftTimer}; }
};

}  // namespace answerbook::testing
