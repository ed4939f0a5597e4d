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

std::string tooLarge(std::uintmax_t size) {
  return "too large for a record file (" + std::to_string(size >> 20) + " MiB), not read";
}

#ifdef _WIN32

FileBytes readUpTo(const std::filesystem::path& path, std::uintmax_t limit, bool whole) {
  FileBytes result;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return {"", "cannot be read: " + error.message()};
  if (!std::filesystem::is_regular_file(status)) return {"", "not a regular file, not read"};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {"", "cannot be read: " + error.message()};
  if (whole && size > limit) return {"", tooLarge(size)};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {"", "cannot be read: access denied"};
  result.bytes.resize(static_cast<std::size_t>(size < limit ? size : limit));
  in.read(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
  result.bytes.resize(static_cast<std::size_t>(in.gcount()));
  return result;
}

#else

// Opened without waiting (a FIFO would wait for a writer), then looked at
// through the open file, so that what is read is what was looked at.
FileBytes readUpTo(const std::filesystem::path& path, std::uintmax_t limit, bool whole) {
  FileBytes result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {"", std::string("cannot be read: ") + std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {"", "not a regular file, not read"};
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (whole && size > limit) {
    ::close(fd);
    return {"", tooLarge(size)};
  }
  result.bytes.resize(static_cast<std::size_t>(size < limit ? size : limit));
  std::size_t got = 0;
  while (got < result.bytes.size()) {
    const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      return {"", std::string("cannot be read: ") + std::strerror(e)};
    }
    if (n == 0) break;  // it became shorter while read
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);
  ::close(fd);
  return result;
}

#endif

}  // namespace

FileBytes readWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
  return readUpTo(path, limit, true);
}

FileBytes readFileStart(const std::filesystem::path& path, std::size_t count) {
  return readUpTo(path, count, false);
}

}  // namespace answerbook::report
