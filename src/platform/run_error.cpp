/*
 * Maps error numbers to the short descriptions and failures to numbers, and builds RunErrors whose
 * message is either that description or a given detail. notAPlainFile() is the only code here that
 * records a refused path, and refusalNotice() words its sentence from it.
 */
#include "platform/run_error.h"

#include <new>

namespace answerbook {

std::string errorDescription(int number) {
  switch (number) {
    case err::kInvalidArgument: return "Invalid procedure call or argument";
    case err::kOutOfMemory: return "Out of memory";
    case err::kSubscriptOutOfRange: return "Subscript out of range";
    case err::kTypeMismatch: return "Type mismatch";
    case err::kUnexpected: return "Internal error";
    case err::kBadFileNameOrNumber: return "Bad file name or number";
    case err::kFileNotFound: return "File not found";
    case err::kBadFileMode: return "Bad file mode";
    case err::kFileAlreadyOpen: return "File already open";
    case err::kDeviceIoError: return "Device I/O error";
    case err::kBadRecordLength: return "Bad record length";
    case err::kDiskFull: return "Disk full";
    case err::kInputPastEndOfFile: return "Input past end of file";
    case err::kTooManyFiles: return "Too many files";
    case err::kPermissionDenied: return "Permission denied";
    case err::kPathFileAccessError: return "Path/File access error";
    case err::kPathNotFound: return "Path not found";
    // Any number the err list lacks, which cannot come from that list.
    default: return "Unknown error";
  }
}

int errorNumberOf(const std::exception& failure) {
  // A RunError keeps its own number, std::bad_alloc becomes 7, and every other exception becomes
  // 51.
  if (const auto* error = dynamic_cast<const RunError*>(&failure)) return error->number();
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return err::kOutOfMemory;
  return err::kUnexpected;
}

// The message is the description, so RunError(62).what() is "Input past end of file".
RunError::RunError(int number) : RunError(number, errorDescription(number)) {}

RunError::RunError(int number, const std::string& detail)
    : std::runtime_error(detail), number_(number) {}

RunError RunError::notAPlainFile(const std::string& programPath, const std::string& detail) {
  // The detail becomes what(); the number is always 75.
  RunError error(err::kPathFileAccessError, detail);
  error.refusedFile_ = programPath;
  return error;
}

std::string refusalNotice(const RunError& error) {
  // Every RunError not made by notAPlainFile() has an empty refusedFile(), so it gets no notice.
  if (error.refusedFile().empty()) return {};
  return "The file " + error.refusedFile() +
         " is not a plain file of its own, so nothing was read from it or written to it.";
}

}  // namespace answerbook
