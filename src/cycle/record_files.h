#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/file_slots.h"

namespace answerbook {

class FileSystem;

// One record file of a click and how to build its block (built just before
// it is written, so that its time stamps are the time of writing).
struct RecordTarget {
  Slot slot;
  const std::string& path;
  std::function<std::string()> block;
};

// Appends one block to each record file in the order given, each in one write
// pushed to stable storage, and closes the files again: a block goes to every
// file of the click or to none. Opens every file first, then writes them in
// turn; when anything fails, every slot is closed, the blocks already written
// are cut off their files again (unless something was appended after them,
// or the file cannot be cut any more: then they stay) and the error is passed
// on. Before each block goes what puts it on a line of its own when its file
// ends inside a line; the file's earlier bytes are never changed. A file that
// was empty gets its name pushed to stable storage with its first block.
void appendToRecordFiles(FileSlots& slots, FileSystem& files, std::initializer_list<RecordTarget> targets);

// What a block needs in front of it after a file that ends with `tail` (its
// last two bytes, fewer when it is shorter): nothing after CR LF or in an
// empty file, LF after a lone CR, CR LF after anything else.
std::string_view lineStartAfter(std::string_view tail);

}  // namespace answerbook
