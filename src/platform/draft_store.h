#pragma once

#include <optional>
#include <string>

#include "platform/run_error.h"

namespace answerbook {

// Where the answer being typed is kept until the student records it, so
// that a crash, a kill or a power cut loses at most the last moments of
// typing. Each student has one draft, known by the file name part of the
// student's name, as the record files are; its bytes are the program's
// own (drafts/draft_file.h).
//
// Writing to a disk can take long (a sync on a slow disk), and the window
// must not wait for it while the student types: keep() and discard() only
// hand the work over and return at once. An implementation may do it later,
// in the order handed over; a draft handed over while an earlier one of the
// same student still waits replaces it. What was handed over before the
// store is destroyed is done by then.
//
// A power cut at any moment leaves the old draft or the new one, whole,
// never a mix of the two and never a part of one.
class DraftStore {
 public:
  virtual ~DraftStore() = default;

  // The student's draft as it was last kept, or nothing when there is none.
  // Called at the start, before anything is handed over. Fails with a
  // RunError when there is a file that cannot be read, or one that is not
  // a plain file of its own (75, RunError::notAPlainFile).
  virtual std::optional<std::string> load(const std::string& student) = 0;

  // Moves a draft that the program will not use out of the way, so that the
  // next keep() does not replace it: the file stays, under another name, in
  // the same folder. Returns that name. Fails with a RunError and then
  // leaves it where it was.
  virtual std::string setAside(const std::string& student) = 0;

  // Hands over the student's new draft.
  virtual void keep(const std::string& student, std::string bytes) = 0;
  // Hands over the removal of the student's draft.
  virtual void discard(const std::string& student) = 0;
  // Waits until everything handed over is done, or has failed.
  virtual void settle() = 0;
  // Whether something handed over is not done yet.
  virtual bool busy() = 0;
  // The first failure of the work handed over since it was last asked for,
  // or nothing when all of it went well or is still under way.
  virtual std::optional<RunError> takeFailure() = 0;

  // The folder the drafts are in, as the student would look for it,
  // Windows-1252.
  virtual std::string folder() const = 0;
};

}  // namespace answerbook
