/*
 * One background thread applies queued keep and discard work to DraftFiles, while load and
 * setAside first wait for the queue to drain and then work in the caller's thread. mutex_ guards
 * waiting_, working_, ending_ and failure_; wake_ rouses the worker and idle_ releases settle().
 */
#include "host/draft_writer.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace answerbook {

DraftWriter::DraftWriter(std::unique_ptr<DraftFiles> files) : files_(std::move(files)) {}

DraftWriter::~DraftWriter() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  // run() returns only on an empty queue, so work already handed over is still written before the
  // join.
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

std::optional<std::string> DraftWriter::load(const std::string& student) {
  // Waiting first lets a pending write or removal land, so the file read is never older than the
  // last draft kept.
  settle();
  return files_->read(student);
}

std::string DraftWriter::setAside(const std::string& student) {
  settle();
  return files_->setAside(student);
}

void DraftWriter::keep(const std::string& student, std::string bytes) { handOver({student, std::move(bytes)}); }

void DraftWriter::discard(const std::string& student) { handOver({student, std::nullopt}); }

void DraftWriter::handOver(Work work) {
  {
    const std::lock_guard lock(mutex_);
    // What waits for this student is out of date: only the latest counts.
    std::erase_if(waiting_, [&](const Work& w) { return w.student == work.student; });
    waiting_.push_back(std::move(work));
    // Started with the first work rather than with the program: a thread
    // costs the start-up a few milliseconds, under Wine more, and most runs
    // hand over their first draft minutes later.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void DraftWriter::settle() {
  std::unique_lock lock(mutex_);
  // Before any thread exists the queue is empty and working_ is false, so this returns at once.
  idle_.wait(lock, [this] { return waiting_.empty() && !working_; });
}

bool DraftWriter::busy() {
  const std::lock_guard lock(mutex_);
  return working_ || !waiting_.empty();
}

std::optional<RunError> DraftWriter::takeFailure() {
  const std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

std::string DraftWriter::folder() const { return files_->folder(); }

void DraftWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
    // An empty queue after the wait means ending_ is set.
    if (waiting_.empty()) return;
    Work work = std::move(waiting_.front());
    waiting_.pop_front();
    working_ = true;
    // Unlocked during disk work so that keep, discard and busy never wait on a slow disk.
    lock.unlock();
    std::optional<RunError> failed;
    try {
      if (work.bytes) {
        files_->replace(work.student, *work.bytes);
      } else {
        files_->remove(work.student);
      }
    } catch (const RunError& error) {
      failed = error;
    } catch (const std::exception& error) {
      failed = RunError(errorNumberOf(error), error.what());
    }
    lock.lock();
    working_ = false;
    // Only the first failure is held until takeFailure clears it.
    if (failed && !failure_) failure_ = std::move(failed);
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace answerbook
