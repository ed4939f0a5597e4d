#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace answerbook {

// Run-time error numbers. The program reports errors by number: students are
// asked to pass the number on to the instructor, so a number, once given a
// meaning, keeps it.
namespace err {
inline constexpr int kInvalidArgument = 5;     // a character code outside 0..255
inline constexpr int kOutOfMemory = 7;         // std::bad_alloc: the memory asked for was not there
inline constexpr int kSubscriptOutOfRange = 9;  // an index outside an array's bounds
inline constexpr int kTypeMismatch = 13;       // a text where a number is needed
inline constexpr int kBadFileNameOrNumber = 52;  // no such slot, or a name the host cannot hold
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;        // e.g. reading a slot opened for writing
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kBadRecordLength = 59;    // a kept draft that is not whole, or not the program's
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEndOfFile = 62;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccessError = 75;  // read-only file system, a record file that is not a plain file
inline constexpr int kPathNotFound = 76;
inline constexpr int kUnexpected = 51;         // any other failure the program did not foresee
}  // namespace err

// The short description that the program's own error box shows next to the
// number; every number above has one.
std::string errorDescription(int number);

// The number of a failure: its own for a RunError, 7 for running out of
// memory, 51 for any other exception (a library's, for one). An error trap
// and the form's dispatch of an event both number failures so.
int errorNumberOf(const std::exception& failure);

// A numbered run-time error. Operations throw it; the four operations with an
// error trap catch it and show one of the two shared messages, and from any
// other handler it reaches the form's dispatch, which does what the event's
// wiring says: the general error message, or the platform's error box and
// the end of the program.
class RunError : public std::runtime_error {
 public:
  explicit RunError(int number);
  RunError(int number, const std::string& detail);

  // A file that the program will not open: not a plain file of its own (a
  // link, a pipe, a device, a folder, or a file with a second name), so
  // that nothing meant for it lands elsewhere. Error 75; the file is named
  // by the program's own path, as the student and the instructor know it.
  static RunError notAPlainFile(const std::string& programPath, const std::string& detail);

  int number() const { return number_; }
  // The program's path of the file refused; empty for every other error.
  const std::string& refusedFile() const { return refusedFile_; }

 private:
  int number_;
  std::string refusedFile_;
};

// What the student is told besides the number when a file was refused: one
// sentence that names the file, to pass on to the instructor. Empty for
// every other error.
std::string refusalNotice(const RunError& error);

}  // namespace answerbook
