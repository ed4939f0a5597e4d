#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace answerbook {

// The numbered file slots and the files each one is for. The query file
// conversion uses the record files' first two slots for its own files.
enum class Slot {
  Master = 1,  // the master record file
  Send = 2,    // the send record file
  Notes = 3,   // the notes file
  Query = Master,     // the query file
  CodedQuery = Send,  // the coded query file
};

// The three file slots through which every command reaches its files.
// Opening a slot that is open already is error 55; closing a slot that is
// not open does nothing.
class FileSlots {
 public:
  static constexpr int kCount = 3;

  explicit FileSlots(FileSystem& files);
  ~FileSlots();
  FileSlots(const FileSlots&) = delete;
  FileSlots& operator=(const FileSlots&) = delete;

  void open(Slot slot, const std::string& path, OpenMode mode);
  bool isOpen(Slot slot) const;
  bool anyOpen() const;

  // One line without its line end; a line ends at CR or at CR LF.
  // Reading at the end of the file is error 62.
  std::string readLine(Slot slot);
  bool atEnd(Slot slot);

  // A slot open for reading reads no more than `bytes` of its file from
  // here on: the file seems to end there. Whether it went on is known once
  // the slot has read up to the limit.
  void limitReading(Slot slot, std::size_t bytes);
  bool stoppedAtLimit(Slot slot);

  // Appends the bytes in one piece (all or nothing).
  void write(Slot slot, std::string_view bytes);
  // Pushes the slot's file to stable storage.
  void flush(Slot slot);

  // The slot is free afterwards even when closing the file fails.
  void close(Slot slot);
  // Closes every slot; the first failure is thrown after all are closed.
  void closeAll();
  // Closes every slot and ignores failures: for leaving after an error.
  void abandonAll() noexcept;

 private:
  struct Open {
    std::unique_ptr<File> file;
    OpenMode mode = OpenMode::Read;
    std::string buffer;  // read ahead, from `pos` on not yet consumed
    std::size_t pos = 0;
    bool drained = false;  // the file has nothing more to read
    std::size_t allowed = SIZE_MAX;  // bytes the slot may still take from the file
    bool beyondLimit = false;        // the file held more than the slot was allowed to read
  };

  Open& slotAt(Slot slot);
  Open& openSlot(Slot slot);
  Open& readableSlot(Slot slot);
  Open& writableSlot(Slot slot);
  static bool fill(Open& s);

  FileSystem& files_;
  std::array<Open, kCount> slots_;
};

// Declared first in an operation that opens slots and passes its errors on:
// when the operation is left by an error, every slot is closed (failures
// ignored), so that the error reaches the caller with no file left open.
class ReleaseSlotsOnError {
 public:
  explicit ReleaseSlotsOnError(FileSlots& slots) : slots_(slots), errors_(std::uncaught_exceptions()) {}
  ~ReleaseSlotsOnError() {
    if (std::uncaught_exceptions() > errors_) slots_.abandonAll();
  }
  ReleaseSlotsOnError(const ReleaseSlotsOnError&) = delete;
  ReleaseSlotsOnError& operator=(const ReleaseSlotsOnError&) = delete;

 private:
  FileSlots& slots_;
  int errors_;
};

}  // namespace answerbook
