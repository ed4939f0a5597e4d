#include "cycle/record_files.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/file_system.h"

namespace answerbook {
namespace {

// The blocks of one click as they go into their files. When the click is
// left by an error before it is done, every slot is closed and the blocks
// are cut off their files again, the last one first: this happens on the
// error's way to the window, before the student is told of it. A block that
// cannot be taken back stays whole in its file; the error that made the
// click fail is the one the student is told.
class TakeBackOnError {
 public:
  TakeBackOnError(FileSlots& slots, FileSystem& files, std::size_t blocks)
      : slots_(slots), files_(files), errors_(std::uncaught_exceptions()) {
    written_.reserve(blocks);
  }
  ~TakeBackOnError() {
    if (std::uncaught_exceptions() == errors_) return;
    slots_.abandonAll();
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) cutOffQuietly(files_, it->path, it->bytes);
  }
  TakeBackOnError(const TakeBackOnError&) = delete;
  TakeBackOnError& operator=(const TakeBackOnError&) = delete;

  void written(const std::string& path, std::string bytes) { written_.push_back({path, std::move(bytes)}); }

 private:
  struct Written {
    const std::string& path;
    std::string bytes;
  };

  FileSlots& slots_;
  FileSystem& files_;
  int errors_;
  std::vector<Written> written_;
};

}  // namespace

std::string_view lineStartAfter(std::string_view tail) {
  if (tail.empty() || tail.ends_with("\r\n")) return {};
  if (tail.back() == '\r') return "\n";
  return "\r\n";
}

void appendToRecordFiles(FileSlots& slots, FileSystem& files, std::initializer_list<RecordTarget> targets) {
  TakeBackOnError takeBack(slots, files, targets.size());
  for (const RecordTarget& t : targets) slots.open(t.slot, t.path, OpenMode::Append);
  for (const RecordTarget& t : targets) {
    const std::optional<std::string> end = files.tail(t.path, 2);
    std::string bytes(end ? lineStartAfter(*end) : std::string_view());
    bytes += t.block();
    slots.write(t.slot, bytes);
    takeBack.written(t.path, std::move(bytes));
    slots.flush(t.slot);
    // A file that was empty may be new: without its name the block is not safe.
    if (!end || end->empty()) files.syncFolderOf(t.path);
  }
  for (const RecordTarget& t : targets) slots.close(t.slot);
}

}  // namespace answerbook
