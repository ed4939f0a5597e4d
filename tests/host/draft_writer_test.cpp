#include "host/draft_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "support/error_of.h"

namespace answerbook {
namespace {

// Drafts' files whose writing waits at a gate the test opens, as a slow
// disk makes it wait; every call is written down.
class GatedFiles : public DraftFiles {
 public:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    int started = 0;
    std::vector<std::string> calls;
    int failWith = 0;  // when set, every write fails with it
  };

  explicit GatedFiles(Shared& shared) : s_(shared) {}

  std::optional<std::string> read(const std::string& student) override {
    note("read " + student);
    return std::nullopt;
  }
  void replace(const std::string& student, std::string_view bytes) override {
    write("replace " + student + " " + std::string(bytes));
  }
  void remove(const std::string& student) override { write("remove " + student); }
  std::string setAside(const std::string& student) override {
    note("setAside " + student);
    return "aside";
  }
  std::string folder() const override { return "the folder"; }

 private:
  void note(const std::string& call) {
    const std::lock_guard lock(s_.mutex);
    s_.calls.push_back(call);
  }
  void write(const std::string& call) {
    std::unique_lock lock(s_.mutex);
    ++s_.started;
    s_.changed.notify_all();
    s_.changed.wait(lock, [this] { return s_.open; });
    s_.calls.push_back(call);
    if (s_.failWith != 0) throw RunError(s_.failWith);
  }

  Shared& s_;
};

class DraftWriterTest : public ::testing::Test {
 protected:
  void closeGate() {
    const std::lock_guard lock(shared.mutex);
    shared.open = false;
  }
  void openGate() {
    {
      const std::lock_guard lock(shared.mutex);
      shared.open = true;
    }
    shared.changed.notify_all();
  }
  // Waits until the writer is held at the gate with its first piece of work.
  void waitUntilStarted(int count) {
    std::unique_lock lock(shared.mutex);
    shared.changed.wait(lock, [&] { return shared.started >= count; });
  }
  std::vector<std::string> calls() {
    const std::lock_guard lock(shared.mutex);
    return shared.calls;
  }

  GatedFiles::Shared shared;
};

// While the disk is slow, the window goes on: keep() and discard() return
// at once, and of what waits for a student only the latest is written.
TEST_F(DraftWriterTest, HandsTheWorkOverAndWritesOnlyTheLatestOfAStudent) {
  DraftWriter writer(std::make_unique<GatedFiles>(shared));
  closeGate();
  writer.keep("Ada", "one");
  waitUntilStarted(1);
  writer.keep("Ada", "two");
  writer.keep("Bob", "Bob's");
  writer.discard("Ada");
  writer.keep("Ada", "three");
  EXPECT_TRUE(writer.busy());
  EXPECT_TRUE(calls().empty());
  openGate();
  writer.settle();
  EXPECT_FALSE(writer.busy());
  EXPECT_EQ(calls(), (std::vector<std::string>{"replace Ada one", "replace Bob Bob's", "replace Ada three"}));
  EXPECT_EQ(writer.takeFailure(), std::nullopt);
}

TEST_F(DraftWriterTest, TellsTheFirstFailureOnceAndGoesOn) {
  DraftWriter writer(std::make_unique<GatedFiles>(shared));
  shared.failWith = err::kDiskFull;
  writer.keep("Ada", "one");
  writer.settle();
  writer.discard("Ada");
  writer.settle();
  const std::optional<RunError> failure = writer.takeFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), err::kDiskFull);
  EXPECT_EQ(writer.takeFailure(), std::nullopt);
  EXPECT_EQ(calls(), (std::vector<std::string>{"replace Ada one", "remove Ada"}));
}

// At the end of the program what was handed over is written before the
// process goes; a start looks at the disk only once the work is done.
TEST_F(DraftWriterTest, WritesWhatWasHandedOverBeforeItGoesAndLoadsAfterIt) {
  {
    DraftWriter writer(std::make_unique<GatedFiles>(shared));
    closeGate();
    writer.keep("Ada", "one");
    waitUntilStarted(1);
    writer.keep("Ada", "the last");
    openGate();
  }
  EXPECT_EQ(calls(), (std::vector<std::string>{"replace Ada one", "replace Ada the last"}));

  DraftWriter writer(std::make_unique<GatedFiles>(shared));
  writer.keep("Bob", "Bob's");
  EXPECT_EQ(writer.load("Bob"), std::nullopt);
  EXPECT_EQ(calls().back(), "read Bob");
  EXPECT_EQ(writer.folder(), "the folder");
}

}  // namespace
}  // namespace answerbook
