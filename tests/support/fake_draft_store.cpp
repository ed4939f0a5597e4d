/*
 * Implements an in-memory DraftStore whose keep and discard run at once or, with `holding`, wait
 * in `held` until settle or runHeld. At most one piece of work per student waits, and it is always
 * the latest. Every disk-like step goes through step(), which records it in `history`, snapshots
 * the disk for a planned power cut and throws any injected fault. `drafts` is what a load sees,
 * while `durable` is copied from it only after the folder sync passes. The first error is kept
 * until takeFailure.
 */
#include "support/fake_draft_store.h"

#include <algorithm>
#include <utility>

namespace answerbook::testing {

std::map<std::string, std::string> draftsAfterPowerCut(const DraftDisk& disk, bool movesKept) {
  // With movesKept the unsynced moves and removals survive; otherwise only what the last folder
  // sync made durable does.
  return movesKept ? disk.drafts : disk.durable;
}

void FakeDraftStore::step(DraftOp op) {
  // The snapshot is taken once, before the op at that index is recorded, so that op and all later
  // ones are missing from it. For example, powerCutBefore = 2 snapshots the disk before the third
  // step.
  if (powerCutBefore && !atPowerCut && history.size() == *powerCutBefore) atPowerCut = disk();
  history.push_back(op);
  // Per fault, `after` matching steps pass first, then `times` of them throw. A times of -1 never
  // reaches 0, so it fails forever. With after=1 and times=1, the first step passes, the second
  // throws and the third passes again.
  for (DraftFault& fault : faults) {
    if (fault.op != op || fault.times == 0) continue;
    if (fault.after > 0) {
      --fault.after;
      continue;
    }
    if (fault.times > 0) --fault.times;
    throw RunError(fault.error);
  }
}

std::optional<std::string> FakeDraftStore::load(const std::string& student) {
  step(DraftOp::Load);
  // Checked after step, so an injected fault on Load wins over the not-a-plain-file refusal.
  if (notPlain.count(student) != 0) throw RunError::notAPlainFile(student, "not a plain file");
  const auto it = drafts.find(student);
  if (it == drafts.end()) return std::nullopt;
  return it->second;
}

std::string FakeDraftStore::setAside(const std::string& student) {
  step(DraftOp::SetAside);
  // Takes the lowest number whose name is not yet used.
  for (int n = 1;; ++n) {
    const std::string name = "draft_" + student + "-unread-" + std::to_string(n) + ".txt";
    if (setAsideFiles.count(name) != 0) continue;
    // With no draft, operator[] yields empty bytes, so an empty file is set aside.
    setAsideFiles[name] = drafts[student];
    drafts.erase(student);
    // A set-aside draft leaves the durable map at once and is not modelled by power cuts.
    durable.erase(student);
    notPlain.erase(student);
    return name;
  }
}

void FakeDraftStore::keep(const std::string& student, std::string bytes) {
  ++keeps;
  Work work{student, std::move(bytes)};
  if (!holding) return doWork(work);
  // Earlier held work for this student is dropped, so only the latest runs, and it moves to the
  // back of the queue.
  std::erase_if(held, [&](const Work& w) { return w.student == student; });
  held.push_back(std::move(work));
}

void FakeDraftStore::discard(const std::string& student) {
  ++discards;
  Work work{student, std::nullopt};
  if (!holding) return doWork(work);
  std::erase_if(held, [&](const Work& w) { return w.student == student; });
  held.push_back(std::move(work));
}

void FakeDraftStore::settle() {
  ++settles;
  runHeld();
}

void FakeDraftStore::runHeld() {
  while (!held.empty()) {
    const Work work = std::move(held.front());
    held.pop_front();
    doWork(work);
  }
}

void FakeDraftStore::doWork(const Work& work) {
  try {
    if (work.bytes) {
      // Beside the old draft, synced, then moved over it.
      step(DraftOp::WriteAside);
      step(DraftOp::SyncAside);
      step(DraftOp::Replace);
      // The draft changes only after all three steps pass, so a fault at any of them leaves the
      // old draft loadable.
      drafts[work.student] = *work.bytes;
    } else {
      // Removing an absent draft takes no step, so it adds nothing to history and can raise no
      // fault.
      if (drafts.count(work.student) == 0) return;
      step(DraftOp::Remove);
      drafts.erase(work.student);
    }
    step(DraftOp::SyncFolder);
    // Reached only if the folder sync passes; a fault there leaves `drafts` changed but `durable`
    // as before.
    durable = drafts;
  } catch (const RunError& error) {
    // Only the first error is kept; later ones are dropped until takeFailure clears it.
    if (!failure_) failure_ = error;
  }
}

std::optional<RunError> FakeDraftStore::takeFailure() { return std::exchange(failure_, std::nullopt); }

void FakeDraftStore::startFrom(const std::map<std::string, std::string>& survivors) {
  // Both maps get the same drafts, as if just synced; history, faults and held work are left as
  // they are.
  drafts = survivors;
  durable = survivors;
}

}  // namespace answerbook::testing
