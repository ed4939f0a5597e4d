#include "cycle/record_files.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/file_system.h"

namespace answerbook {
namespace {

struct Written {
  const std::string& path;
  std::string bytes;
};

// Cuts the blocks of a failed click off their files again, the last one first.
// A block that cannot be taken back stays whole in its file; the error that
// made the click fail is the one the student is told.
void takeBack(FileSystem& files, const std::vector<Written>& written) {
  for (auto it = written.rbegin(); it != written.rend(); ++it) {
    try {
      files.cutOff(it->path, it->bytes);
    } catch (const std::exception&) {
      // Nothing more can be done for this file.
    }
  }
}

}  // namespace

std::string_view lineStartAfter(std::string_view tail) {
  if (tail.empty() || tail.ends_with("\r\n")) return {};
  if (tail.back() == '\r') return "\n";
  return "\r\n";
}

void appendToRecordFiles(FileSlots& slots, FileSystem& files, std::initializer_list<RecordTarget> targets) {
  std::vector<Written> written;
  try {
    for (const RecordTarget& t : targets) slots.open(t.slot, t.path, OpenMode::Append);
    for (const RecordTarget& t : targets) {
      const std::optional<std::string> end = files.tail(t.path, 2);
      std::string bytes(end ? lineStartAfter(*end) : std::string_view());
      bytes += t.block();
      slots.write(t.slot, bytes);
      written.push_back({t.path, std::move(bytes)});
      slots.flush(t.slot);
      // A file that was empty may be new: without its name the block is not safe.
      if (!end || end->empty()) files.syncFolderOf(t.path);
    }
    for (const RecordTarget& t : targets) slots.close(t.slot);
  } catch (...) {
    slots.abandonAll();
    takeBack(files, written);
    throw;
  }
}

}  // namespace answerbook
