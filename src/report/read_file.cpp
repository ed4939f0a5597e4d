/*
 * Reads record files into memory without waiting on pipes or devices. readUpTo, one version per
 * platform, refuses anything but a regular file, refuses a whole read larger than the limit, and
 * reads at most limit bytes into a string it only grows. readWholeFile lends it the caller's
 * buffer and takes it back; readFileStart starts from an empty string and trims it to what was
 * read.
 */
#include "report/read_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace answerbook::report {
namespace {

// Whole mebibytes, rounded down: a file of 3,500,000 bytes shows as 3 MiB.
std::string tooLarge(std::uintmax_t size) {
  return "too large for a record file (" + std::to_string(size >> 20) + " MiB), not read";
}

#ifdef _WIN32

FileBytes readUpTo(const std::filesystem::path& path, std::uintmax_t limit, bool whole, std::string&& into) {
  FileBytes result{std::move(into), 0, ""};
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return {std::string(), 0, "cannot be read: " + error.message()};
  if (!std::filesystem::is_regular_file(status)) return {std::string(), 0, "not a regular file, not read"};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {std::string(), 0, "cannot be read: " + error.message()};
  if (whole && size > limit) return {std::string(), 0, tooLarge(size)};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::string(), 0, "cannot be read: access denied"};
  // The smaller of the file's size and the limit: a 10-byte file with a limit of 4096 asks for 10
  // bytes.
  const auto want = static_cast<std::size_t>(size < limit ? size : limit);
  if (result.bytes.size() < want) result.bytes.resize(want);
  in.read(result.bytes.data(), static_cast<std::streamsize>(want));
  // gcount counts what was read: fewer than `want` when the file shrank meanwhile.
  result.length = static_cast<std::size_t>(in.gcount());
  return result;
}

#else

// Opened without waiting (a FIFO would wait for a writer), then looked at
// through the open file, so that what is read is what was looked at.
FileBytes readUpTo(const std::filesystem::path& path, std::uintmax_t limit, bool whole, std::string&& into) {
  FileBytes result{std::move(into), 0, ""};
  // O_NONBLOCK keeps opening a FIFO from waiting for a writer; O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {std::string(), 0, std::string("cannot be read: ") + std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {std::string(), 0, "not a regular file, not read"};
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (whole && size > limit) {
    ::close(fd);
    return {std::string(), 0, tooLarge(size)};
  }
  // The buffer grows only: what it held is read over, not cleared first.
  const auto want = static_cast<std::size_t>(size < limit ? size : limit);
  if (result.bytes.size() < want) result.bytes.resize(want);
  std::size_t got = 0;
  // read may return fewer bytes than asked, so it repeats until `want` is reached or the file
  // ends.
  while (got < want) {
    const ssize_t n = ::read(fd, result.bytes.data() + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is kept before close, which may change it.
      const int e = errno;
      ::close(fd);
      return {std::string(), 0, std::string("cannot be read: ") + std::strerror(e)};
    }
    if (n == 0) break;  // it became shorter while read
    got += static_cast<std::size_t>(n);
  }
  result.length = got;
  ::close(fd);
  return result;
}

#endif

}  // namespace

std::string readWholeFile(const std::filesystem::path& path, std::uintmax_t limit, std::string& buffer,
                          std::size_t& length) {
  // On failure the buffer comes back as an empty string.
  FileBytes read = readUpTo(path, limit, true, std::move(buffer));
  buffer = std::move(read.bytes);
  length = read.length;
  return read.error;
}

FileBytes readFileStart(const std::filesystem::path& path, std::size_t count) {
  FileBytes read = readUpTo(path, count, false, std::string());
  read.bytes.resize(read.length);
  return read;
}

}  // namespace answerbook::report
