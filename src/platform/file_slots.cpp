/*
 * Keeps three numbered slots, each holding an open File with its mode and a read-ahead buffer, and
 * checks every call against the slot's number, openness and mode before it touches the file. Reads
 * go through fill(), which drops consumed bytes and pulls the next chunk, no larger than the
 * slot's remaining allowance, and marks the slot drained at the file's end or at the limit;
 * readLine() and atEnd() both work from that buffer. open() needs a free slot; close() frees the
 * slot before closing its file, and closeAll() and abandonAll() differ only in whether failures
 * are passed on.
 */
#include "platform/file_slots.h"

#include <algorithm>
#include <exception>

#include "platform/run_error.h"

namespace answerbook {
namespace {
// The most fill() asks of the file at once; a smaller remaining allowance from limitReading()
// shrinks it.
constexpr std::size_t kReadChunk = 64 * 1024;
}

FileSlots::FileSlots(FileSystem& files) : files_(files) {}

FileSlots::~FileSlots() { abandonAll(); }

FileSlots::Open& FileSlots::slotAt(Slot slot) {
  const int number = static_cast<int>(slot);
  // Any number outside 1..kCount, which only a cast int can give, is error 52, the same error
  // openSlot() gives for a closed slot.
  if (number < 1 || number > kCount) throw RunError(err::kBadFileNameOrNumber);
  return slots_[static_cast<std::size_t>(number - 1)];
}

FileSlots::Open& FileSlots::openSlot(Slot slot) {
  Open& s = slotAt(slot);
  if (!s.file) throw RunError(err::kBadFileNameOrNumber);
  return s;
}

FileSlots::Open& FileSlots::readableSlot(Slot slot) {
  Open& s = openSlot(slot);
  if (s.mode != OpenMode::Read) throw RunError(err::kBadFileMode);
  return s;
}

FileSlots::Open& FileSlots::writableSlot(Slot slot) {
  Open& s = openSlot(slot);
  // Write and Append both count as writable; only Read is readable.
  if (s.mode == OpenMode::Read) throw RunError(err::kBadFileMode);
  return s;
}

void FileSlots::open(Slot slot, const std::string& path, OpenMode mode) {
  Open& s = slotAt(slot);
  if (s.file) throw RunError(err::kFileAlreadyOpen);
  // Fresh read state, so the buffer, drained flag and allowance of a file closed earlier never
  // carry over; if files_.open() throws, the slot stays free.
  s = Open{};
  s.file = files_.open(path, mode);
  s.mode = mode;
}

bool FileSlots::isOpen(Slot slot) const {
  const int number = static_cast<int>(slot);
  // Unlike slotAt(), an out-of-range number is not an error here, just not open.
  return number >= 1 && number <= kCount && slots_[static_cast<std::size_t>(number - 1)].file != nullptr;
}

bool FileSlots::anyOpen() const {
  for (const Open& s : slots_) {
    if (s.file) return true;
  }
  return false;
}

bool FileSlots::fill(Open& s) {
  // Once drained, the file is never read again, so repeated atEnd() calls cost nothing.
  if (s.drained) return false;
  // Only the unconsumed tail is kept, so the buffer does not grow with the file.
  s.buffer.erase(0, s.pos);
  s.pos = 0;
  if (s.allowed == 0) {
    s.drained = true;
    // A one-byte probe, then thrown away, tells whether the file went on: with a limit of 100 on a
    // 150-byte file, the first fill takes 100 bytes and the next one finds a byte and sets
    // beyondLimit.
    s.beyondLimit = !s.file->read(1).empty();
    return false;
  }
  std::string chunk = s.file->read(std::min(kReadChunk, s.allowed));
  if (chunk.empty()) {
    s.drained = true;
    return false;
  }
  // The min keeps the allowance from wrapping below zero if a read returns more than asked.
  s.allowed -= std::min(chunk.size(), s.allowed);
  s.buffer += chunk;
  return true;
}

void FileSlots::limitReading(Slot slot, std::size_t bytes) {
  Open& s = readableSlot(slot);
  s.allowed = bytes;
}

bool FileSlots::stoppedAtLimit(Slot slot) { return readableSlot(slot).beyondLimit; }

bool FileSlots::atEnd(Slot slot) {
  Open& s = readableSlot(slot);
  return s.pos == s.buffer.size() && !fill(s);
}

std::string FileSlots::readLine(Slot slot) {
  Open& s = readableSlot(slot);
  // Only an empty start is error 62; once a line has begun, the file's end just ends it.
  if (s.pos == s.buffer.size() && !fill(s)) throw RunError(err::kInputPastEndOfFile);
  std::string line;
  for (;;) {
    if (s.pos == s.buffer.size() && !fill(s)) return line;
    const std::size_t cr = s.buffer.find('\r', s.pos);
    if (cr == std::string::npos) {
      // No CR in the buffer, so all of it belongs to the line and another chunk is needed.
      line.append(s.buffer, s.pos, std::string::npos);
      s.pos = s.buffer.size();
      continue;
    }
    line.append(s.buffer, s.pos, cr - s.pos);
    s.pos = cr + 1;
    // A CR that is the last buffered byte pulls in the next chunk, so an LF at its start still
    // counts as part of CR LF: "abc\r" then "\nxyz" gives "abc", with the LF consumed.
    if (s.pos == s.buffer.size()) fill(s);
    if (s.pos < s.buffer.size() && s.buffer[s.pos] == '\n') ++s.pos;
    return line;
  }
}

void FileSlots::write(Slot slot, std::string_view bytes) { writableSlot(slot).file->append(bytes); }

void FileSlots::flush(Slot slot) { writableSlot(slot).file->sync(); }

void FileSlots::close(Slot slot) {
  Open& s = slotAt(slot);
  std::unique_ptr<File> file = std::move(s.file);
  // The slot is emptied before close() runs, so it stays free when close() throws; a slot that was
  // not open just ends up reset.
  s = Open{};
  if (file) file->close();
}

void FileSlots::closeAll() {
  std::exception_ptr first;
  // Every slot is tried; failures after the first are dropped.
  for (int number = 1; number <= kCount; ++number) {
    try {
      close(static_cast<Slot>(number));
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void FileSlots::abandonAll() noexcept {
  // Resetting each slot destroys its File without close(), which closes it quietly.
  for (Open& s : slots_) s = Open{};
}

}  // namespace answerbook
