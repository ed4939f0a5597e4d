#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/draft_store.h"

namespace answerbook::testing {

// The steps a host takes with a draft, each a moment a power cut can fall
// before: the new draft written beside the old one and synced, moved over
// it, and the move made durable by syncing the folder; a removal, then the
// folder synced.
enum class DraftOp { Load, SetAside, WriteAside, SyncAside, Replace, Remove, SyncFolder };

// A draft operation that fails: the first `after` of its kind pass, then
// `times` of them fail (-1: every one from then on).
struct DraftFault {
  DraftOp op;
  int error;
  int after = 0;
  int times = 1;
};

// The drafts on the disk at one moment, as far as a power cut cares.
struct DraftDisk {
  std::map<std::string, std::string> drafts;   // as a load finds them now
  std::map<std::string, std::string> durable;  // as they were when the folder was last synced
};

// What a power cut at that moment leaves of each student's draft: either
// what the folder held when it was last synced, or what it holds now
// (`movesKept`): a move or a removal not yet synced may or may not survive.
std::map<std::string, std::string> draftsAfterPowerCut(const DraftDisk& disk, bool movesKept);

// Drafts in memory. Work is done when it is handed over, unless the test
// holds it (`holding`): then it waits, only the latest for a student, until
// runHeld(), as a writer thread on a slow disk would make it wait.
class FakeDraftStore : public DraftStore {
 public:
  std::optional<std::string> load(const std::string& student) override;
  std::string setAside(const std::string& student) override;
  void keep(const std::string& student, std::string bytes) override;
  void discard(const std::string& student) override;
  void settle() override;
  bool busy() override { return !held.empty(); }
  std::optional<RunError> takeFailure() override;
  std::string folder() const override { return folderShown; }

  // Does the work held back, in order.
  void runHeld();
  void inject(DraftFault fault) { faults.push_back(fault); }
  DraftDisk disk() const { return {drafts, durable}; }
  // Starts on what a power cut left.
  void startFrom(const std::map<std::string, std::string>& survivors);

  std::string folderShown = "C:\\Users\\student\\AppData\\Local\\answerbook";
  std::map<std::string, std::string> drafts;
  std::map<std::string, std::string> durable;
  std::map<std::string, std::string> setAsideFiles;  // the names given to files moved aside, and their bytes
  // Students whose draft in the folder is not a plain file: loading it is
  // refused with 75.
  std::map<std::string, bool> notPlain;
  std::vector<DraftFault> faults;
  std::vector<DraftOp> history;
  int keeps = 0;     // drafts handed over
  int discards = 0;  // removals handed over
  int settles = 0;

  bool holding = false;
  struct Work {
    std::string student;
    std::optional<std::string> bytes;
  };
  std::deque<Work> held;

  // A power cut before the operation with this index in `history`: the
  // disk at that moment is kept in `atPowerCut`; what follows never reaches it.
  std::optional<std::size_t> powerCutBefore;
  std::optional<DraftDisk> atPowerCut;

 private:
  void step(DraftOp op);
  void doWork(const Work& work);

  std::optional<RunError> failure_;
};

}  // namespace answerbook::testing
