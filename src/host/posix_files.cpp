/*
 * Shared POSIX helpers for opening, checking and syncing files, and for turning errno into a
 * RunError. openPlainFile opens without blocking and without following a final link. It then
 * checks the opened descriptor with fstat and makes it blocking again before handing it out.
 * Descriptor closes it if any check throws in between.
 */
#include "host/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/posix_file_system.h"
#include "platform/run_error.h"

namespace answerbook::posix {
namespace {

// Opens a file by its host path, retrying when a signal interrupts; -1 with
// errno set when it cannot.
int openHost(const std::string& host, int flags) {
  int fd;
  do {
    // O_CLOEXEC keeps the descriptor from passing to child processes. Mode 0644 applies only when
    // O_CREAT creates the file.
    fd = ::open(host.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

[[noreturn]] void refuse(const std::string& path, const std::string& host, const char* what) {
  throw RunError::notAPlainFile(path, host + ": " + what);
}

}  // namespace

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // For example, "a.txt" gives ".", "/a" gives "/" and "/x/a" gives "/x".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool isFolder(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void fail(int errnoValue, const std::string& path) {
  throw RunError(errorNumberOf(errnoValue, path), path + ": " + std::strerror(errnoValue));
}

int syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // EINVAL or ENOTSUP means the file system cannot sync folders, which counts as success.
  const int error = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
  ::close(fd);
  return error;
}

Descriptor::~Descriptor() {
  if (fd >= 0) ::close(fd);
}

int openPlainFile(const std::string& path, const std::string& host, int flags) {
  const int fd = openHost(host, flags | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    switch (errno) {
      case ELOOP: refuse(path, host, "a link");
      case ENXIO: refuse(path, host, "a pipe, a socket or a device");
      case EISDIR: refuse(path, host, "a folder");
      default: return -1;
    }
  }
  Descriptor file{fd};
  struct stat st{};
  // These checks read the file actually opened, not whatever the path names by now.
  if (::fstat(fd, &st) != 0) fail(errno, host);
  if (!S_ISREG(st.st_mode)) refuse(path, host, S_ISDIR(st.st_mode) ? "a folder" : "a pipe, a socket or a device");
  if (st.st_nlink != 1) refuse(path, host, "a file with more than one name");
  const int status = ::fcntl(fd, F_GETFL);
  // Cleared so that later reads and writes wait as usual.
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) fail(errno, host);
  return file.release();
}

}  // namespace answerbook::posix
