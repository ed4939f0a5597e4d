// The program's logic and this host's files, driven from standard input
// instead of a window: a stand-in for a student who clicks very fast. It
// answers the start-up boxes (home user, the name given, XYZ, assignment 1),
// then obeys one command a line:
//
//   response          records the next entry with "Enter Response"
//   notes             records the next entry with "Save as Notes"
//   burst COUNT EVERY records COUNT entries, every EVERY-th one a note
//   quit              clicks "quit program"
//
// Before each of its first seven entries it clicks "Next Question / Answer".
// Entry n types proof::answerText(tag, n). It prints "loaded" after the
// load, and "response TAG N" or "notes TAG N" after each click that recorded
// its entry has returned, flushed at once: a test that kills the harness
// knows which clicks were over. Anything that goes wrong is printed as
// "failed ..." and ends the harness with status 3.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "host/drive_paths.h"
#include "proof/harness_entries.h"
#include "support/run_builder.h"

namespace answerbook::proof {
namespace {

constexpr int kExamLines = 7;

class Harness {
 public:
  Harness(const std::string& name, std::string tag)
      : tag_(std::move(tag)),
        name_(name),
        run_(testing::RunBuilder().hostFiles(defaultDrivesFolder()).hostClock().standardRandom()) {}

  bool load() {
    run_.load({"1", name_, "XYZ", "1"});
    if (run_.ended() || !world().dialogs.messages.empty()) return fail("load");
    say("loaded");
    return true;
  }

  bool record(bool notes) {
    ++entries_;
    if (entries_ <= kExamLines) run_.click(Event::NextQuestionClick);
    world().answer.value = answerText(tag_, entries_);
    run_.click(notes ? Event::SaveAsNotesClick : Event::EnterResponseClick);
    if (run_.ended() || !world().dialogs.messages.empty() || !world().answer.value.empty()) {
      return fail("entry " + std::to_string(entries_));
    }
    say(std::string(notes ? "notes " : "response ") + tag_ + " " + std::to_string(entries_));
    return true;
  }

  bool quit() {
    run_.click(Event::QuitClick);
    return run_.ended() || fail("quit");
  }

 private:
  bool fail(const std::string& what) {
    std::string messages;
    for (const std::string& m : world().dialogs.messages) messages += " [" + m + "]";
    say("failed " + tag_ + " " + what + ":" + messages);
    return false;
  }

  static void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  }

  // Only the boxes and the controls are stand-ins.
  testing::FakeWorld& world() { return run_.world; }

  std::string tag_;
  std::string name_;
  testing::FakeRun run_;
  int entries_ = 0;
};

int run(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: recording_harness NAME TAG  (files under $ANSWERBOOK_DRIVES)\n";
    return 2;
  }
  Harness harness(argv[1], argv[2]);
  if (!harness.load()) return 3;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream command(line);
    std::string verb;
    command >> verb;
    if (verb == "response" || verb == "notes") {
      if (!harness.record(verb == "notes")) return 3;
    } else if (verb == "burst") {
      int count = 0;
      int every = 0;
      command >> count >> every;
      for (int i = 1; i <= count; ++i) {
        if (!harness.record(every > 0 && i % every == 0)) return 3;
      }
      std::fputs("burst done\n", stdout);
      std::fflush(stdout);
    } else if (verb == "quit") {
      return harness.quit() ? 0 : 3;
    } else {
      std::cerr << "recording_harness: unknown command " << line << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace
}  // namespace answerbook::proof

int main(int argc, char** argv) { return answerbook::proof::run(argc, argv); }
