#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace answerbook::report {

// Reads a whole regular file, without waiting on a pipe or a device: what
// is not a regular file, or is larger than `limit`, is refused. On failure
// the bytes are empty and `error` says why, in the instructor's words.
struct FileBytes {
  std::string bytes;
  std::size_t length = 0;  // of `bytes` read; readFileStart leaves no more in it
  std::string error;
  bool ok() const { return error.empty(); }
};

// Into the first `length` bytes of `buffer`, whose memory serves one file
// after the other (it only grows); the error, empty when the file was read.
std::string readWholeFile(const std::filesystem::path& path, std::uintmax_t limit, std::string& buffer,
                          std::size_t& length);

// At most the first `count` bytes of a regular file (for telling its kind).
FileBytes readFileStart(const std::filesystem::path& path, std::size_t count);

}  // namespace answerbook::report
