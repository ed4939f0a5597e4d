#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/draft_files.h"
#include "platform/draft_store.h"

namespace answerbook {

// The program's draft store: the drafts' files written by a thread of its
// own, so that a slow disk never holds up the window while the student
// types. keep() and discard() hand the work to the thread and return;
// only the latest work for a student that has not begun is done. load()
// and setAside() work at once, in the caller's thread, as the start needs
// their answer. Destroying the writer waits for the work handed over.
class DraftWriter : public DraftStore {
 public:
  explicit DraftWriter(std::unique_ptr<DraftFiles> files);
  ~DraftWriter() override;
  DraftWriter(const DraftWriter&) = delete;
  DraftWriter& operator=(const DraftWriter&) = delete;

  std::optional<std::string> load(const std::string& student) override;
  std::string setAside(const std::string& student) override;
  void keep(const std::string& student, std::string bytes) override;
  void discard(const std::string& student) override;
  void settle() override;
  bool busy() override;
  std::optional<RunError> takeFailure() override;
  std::string folder() const override;

 private:
  struct Work {
    std::string student;
    std::optional<std::string> bytes;  // the new draft; nothing: remove it
  };

  void handOver(Work work);
  void run();

  std::unique_ptr<DraftFiles> files_;
  std::mutex mutex_;
  std::condition_variable wake_;  // work came, or the writer ends
  std::condition_variable idle_;  // the thread has nothing more to do
  std::deque<Work> waiting_;
  bool working_ = false;
  bool ending_ = false;
  std::optional<RunError> failure_;
  std::thread thread_;  // started by the first work handed over
};

}  // namespace answerbook
