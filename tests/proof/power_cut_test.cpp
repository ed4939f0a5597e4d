#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/run_builder.h"
#include "form/form.h"

namespace answerbook::proof {
namespace {

using testing::Fault;
using testing::FakeDisk;
using testing::FakeRun;
using testing::FileOp;
using testing::kMasterFile;
using testing::kNotesFile;
using testing::kSendFile;
using testing::PowerLoss;

const std::string kFiles[] = {kMasterFile, kSendFile, kNotesFile};

// Next Question / Answer, then the answer typed and recorded at `time`.
void answer(FakeRun& run, const std::string& time, const std::string& text, Event click) {
  run.click(Event::NextQuestionClick);
  run.world.clock.now = time;
  run.world.answer.value = text;
  run.click(click);
}

// One step of the session: what the student does, and the entry it leaves
// in the record files when it is over.
struct Step {
  const char* what;
  std::string entry;  // the response or note as typed; empty: no entry
  bool notes;
  std::function<void(FakeRun&)> act;
};

// A student's afternoon: a run with three responses, a note, a response the
// send file refuses (its disk is full) and the retry, then a second run with
// one more response.
const std::vector<Step>& session() {
  static const std::vector<Step> steps = {
      {"start-up", "", false,
       [](FakeRun& r) {
         r.world.clock.now = "14:10:00";
         r.loadExam();
       }},
      {"response one", "answer one", false,
       [](FakeRun& r) { answer(r, "14:10:01", "answer one", Event::EnterResponseClick); }},
      {"response two", "answer two", false,
       [](FakeRun& r) { answer(r, "14:10:02", "answer two", Event::EnterResponseClick); }},
      {"response three", "answer three", false,
       [](FakeRun& r) { answer(r, "14:10:03", "answer three", Event::EnterResponseClick); }},
      {"a note", "a note", true, [](FakeRun& r) { answer(r, "14:10:04", "a note", Event::SaveAsNotesClick); }},
      {"a response the send file refuses", "", false,
       [](FakeRun& r) {
         r.world.files.inject(Fault{FileOp::Write, "send_", err::kDiskFull});
         answer(r, "14:10:05", "answer four", Event::EnterResponseClick);
       }},
      {"its retry", "answer four", false,
       [](FakeRun& r) {
         r.world.clock.now = "14:10:06";
         r.click(Event::EnterResponseClick);
       }},
      {"a second run", "", false,
       [](FakeRun& r) {
         r.click(Event::QuitClick);
         r.restart();
         r.world.clock.now = "16:00:00";
         r.loadExam();
       }},
      {"a response in the second run", "answer five", false,
       [](FakeRun& r) { answer(r, "16:00:01", "answer five", Event::EnterResponseClick); }},
  };
  return steps;
}

// What the program does when it is started again after the power cut.
void restart(FakeRun& run) {
  run.world.clock.now = "17:00:00";
  run.loadExam();
  answer(run, "17:00:01", "after the cut", Event::EnterResponseClick);
  answer(run, "17:00:02", "a note after the cut", Event::SaveAsNotesClick);
}

// How an entry reads in a record file.
std::string entryLine(const Step& step) {
  return step.notes ? "NOTES -------> " + step.entry + "\r\n" : "RESPONSE -->  \r\n" + step.entry + "\r\n";
}

bool goesTo(const Step& step, const std::string& file) {
  return !step.entry.empty() && (step.notes || file != kNotesFile);
}

// The line end that a block needs in front of it after `bytes`.
std::string missingLineEnd(const std::string& bytes) {
  if (bytes.empty() || bytes.ends_with("\r\n")) return "";
  return bytes.ends_with("\r") ? "\n" : "\r\n";
}

std::size_t occurrences(const std::string& haystack, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

// What one step did to the record files in a run without a power cut.
struct Trace {
  std::size_t firstOp = 0, endOp = 0;       // its file operations: [firstOp, endOp)
  std::map<std::string, std::string> kept;  // what each file had gained when the step was over
  std::map<std::string, std::string> tried; // the most each file held during the step, beyond its start
};

std::vector<Trace> traceSession() {
  FakeRun run;
  std::map<std::string, std::string> longest;
  run.world.files.beforeOperation = [&](FileOp, const std::string&) {
    for (const std::string& f : kFiles) {
      if (run.file(f).size() > longest[f].size()) longest[f] = run.file(f);
    }
  };
  std::vector<Trace> traces;
  for (const Step& step : session()) {
    Trace t;
    t.firstOp = run.world.files.history.size();
    std::map<std::string, std::string> start;
    for (const std::string& f : kFiles) longest[f] = start[f] = run.file(f);
    step.act(run);
    t.endOp = run.world.files.history.size();
    for (const std::string& f : kFiles) {
      const std::string end = run.file(f);
      EXPECT_EQ(end.substr(0, start[f].size()), start[f]) << step.what << " changed earlier bytes of " << f;
      t.kept[f] = end.substr(start[f].size());
      t.tried[f] = std::max(longest[f], end, [](auto& a, auto& b) { return a.size() < b.size(); }).substr(start[f].size());
    }
    traces.push_back(t);
  }
  return traces;
}

// The session is cut short by a power cut just before each of its file
// operations in turn, and once after the last. Each time, what the disk
// keeps of the unsynced bytes is lost, kept, or kept up to a sector
// boundary, and a file created in a folder not synced since is lost or
// kept. The program is then started again on what survived. Every entry
// whose click was over must be there once and whole; only the step in flight
// may have left a part of its blocks; the new run's blocks start on lines of
// their own after whatever was left.
TEST(PowerCut, EveryFinishedEntrySurvivesOnceAndTheNextRunStartsOnItsOwnLine) {
  const std::vector<Trace> traces = traceSession();
  ASSERT_FALSE(HasFailure());
  const std::size_t totalOps = traces.back().endOp;

  FakeRun reference;
  restart(reference);
  ASSERT_TRUE(reference.world.dialogs.messages.empty());

  int cuts = 0, outcomes = 0, entriesChecked = 0, lost = 0, doubled = 0;
  int inFlightWhole = 0, inFlightShort = 0, inFlightMissing = 0;
  for (std::size_t cut = 0; cut <= totalOps; ++cut) {
    FakeRun run;
    run.world.files.powerCutBefore = cut;
    for (const Step& step : session()) step.act(run);
    ASSERT_EQ(run.world.files.history.size(), totalOps) << "the session must do the same every time";
    const FakeDisk disk = run.world.files.atPowerCut.value_or(run.world.files.disk());
    ++cuts;

    std::size_t inFlight = traces.size();  // none
    std::map<std::string, std::string> finished;
    for (std::size_t s = 0; s < traces.size(); ++s) {
      if (traces[s].endOp <= cut) {
        for (const std::string& f : kFiles) finished[f] += traces[s].kept.at(f);
      } else if (traces[s].firstOp <= cut && inFlight == traces.size()) {
        inFlight = s;
      }
    }
    const std::string where = "power cut before operation " + std::to_string(cut) +
                              (inFlight < traces.size() ? std::string(", in ") + session()[inFlight].what : "");

    for (const PowerLoss loss : {PowerLoss::UnsyncedLost, PowerLoss::UnsyncedKept, PowerLoss::UnsyncedKeptToSector}) {
      for (const bool newNamesLost : {false, true}) {
        if (newNamesLost && disk.unsyncedNames.empty()) continue;  // the same outcome again
        ++outcomes;
        const std::map<std::string, std::string> survivors = survivorsOf(disk, loss, newNamesLost);
        const std::string what = where + ", loss " + std::to_string(static_cast<int>(loss)) +
                                 (newNamesLost ? ", new names lost" : "");
        std::map<std::string, std::string> left;
        for (const std::string& f : kFiles) {
          left[f] = survivors.count(f) != 0 ? survivors.at(f) : "";
          // Everything finished, then at most a beginning of what was in flight.
          ASSERT_EQ(left[f].substr(0, finished[f].size()), finished[f]) << what << ": " << f;
          const std::string rest = left[f].substr(finished[f].size());
          const std::string tried = inFlight < traces.size() ? traces[inFlight].tried.at(f) : "";
          EXPECT_EQ(tried.substr(0, rest.size()), rest) << what << ": " << f << " holds what no step wrote";

          for (std::size_t s = 0; s < traces.size(); ++s) {
            const Step& step = session()[s];
            if (!goesTo(step, f)) continue;
            const std::size_t found = occurrences(left[f], entryLine(step));
            if (traces[s].endOp <= cut) {
              ++entriesChecked;
              lost += found == 0;
              doubled += found > 1;
            } else if (s == inFlight) {
              const bool whole = rest == tried;
              inFlightWhole += whole;
              inFlightShort += !whole && !rest.empty();
              inFlightMissing += rest.empty();
            }
          }
        }

        FakeRun again;
        again.world.files.startFrom(survivors, disk.folders);
        restart(again);
        EXPECT_TRUE(again.world.dialogs.messages.empty()) << what;
        for (const std::string& f : kFiles) {
          const std::string now = again.file(f);
          ASSERT_EQ(now.substr(0, left[f].size()), left[f]) << what << ": the new run changed old bytes of " << f;
          EXPECT_EQ(now.substr(left[f].size()), missingLineEnd(left[f]) + reference.file(f))
              << what << ": the new run's blocks in " << f;
        }
      }
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
  std::cout << "power cuts simulated: " << cuts << ", outcomes checked: " << outcomes
            << ", finished entries checked: " << entriesChecked << ", lost: " << lost << ", doubled: " << doubled
            << "; the entry in flight whole " << inFlightWhole << ", cut short " << inFlightShort << ", missing "
            << inFlightMissing << "\n";
  ::testing::Test::RecordProperty("power_cuts", cuts);
  ::testing::Test::RecordProperty("outcomes", outcomes);
}

}  // namespace
}  // namespace answerbook::proof
