#include "host/posix_file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/drive_paths.h"
#include "host/host_file_system.h"
#include "host/posix_files.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

using posix::Descriptor;
using posix::fail;
using posix::isFolder;
using posix::openPlainFile;
using posix::parentOf;
using posix::syncFolder;

// Holds a lock on an open file while it lives: shared for reading the end of
// a record file, exclusive for appending to it or cutting it. Other instances
// of the program take the same locks, so none of them sees or cuts an append
// half done. Where the host has no such locks the work goes on without.
class FileLock {
 public:
  FileLock(int fd, int how) : fd_(fd) {
    while (::flock(fd_, how) != 0) {
      if (errno != EINTR) {
        fd_ = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

// Reads exactly `count` bytes at `offset`; false when the file is shorter.
bool readAt(int fd, off_t offset, std::size_t count, std::string& out, const std::string& path) {
  out.assign(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, out.data() + done, count - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, path);
    if (n == 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}


class PosixFile : public File {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::string read(std::size_t max) override {
    std::string data(max, '\0');
    for (;;) {
      const ssize_t n = ::read(fd_, data.data(), max);
      if (n >= 0) {
        data.resize(static_cast<std::size_t>(n));
        return data;
      }
      if (errno != EINTR) fail(errno, path_);
    }
  }

  void append(std::string_view bytes) override {
    const FileLock lock(fd_, LOCK_EX);
    struct stat before{};
    const bool sized = ::fstat(fd_, &before) == 0;
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      const int error = n < 0 ? errno : ENOSPC;
      if (written > 0 && sized) undo(before.st_size, written);
      fail(error, path_);
    }
  }

  void sync() override {
    if (::fsync(fd_) != 0) fail(errno, path_);
  }

  void close() override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno, path_);
  }

 private:
  // Takes back the part of an append that made it to the file, unless
  // someone else has appended since: then cutting would destroy their bytes.
  void undo(off_t sizeBefore, std::size_t written) {
    struct stat now{};
    if (::fstat(fd_, &now) == 0 && now.st_size == sizeBefore + static_cast<off_t>(written)) {
      if (::ftruncate(fd_, sizeBefore) != 0) {
        // Nothing more can be done; the error that caused this is reported.
      }
    }
  }

  int fd_;
  std::string path_;
};

}  // namespace

int errorNumberOf(int errnoValue, const std::string& hostPath) {
  switch (errnoValue) {
    case ENOENT: return isFolder(parentOf(hostPath)) ? err::kFileNotFound : err::kPathNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM: return err::kPermissionDenied;
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY: return err::kPathFileAccessError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::kDiskFull;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case ENAMETOOLONG:
    case EILSEQ: return err::kBadFileNameOrNumber;
    case ENOMEM: return err::kOutOfMemory;
    default: return err::kDeviceIoError;
  }
}

PosixFileSystem::PosixFileSystem(std::string drivesFolder) : drivesFolder_(std::move(drivesFolder)) {}

std::unique_ptr<File> PosixFileSystem::open(const std::string& path, OpenMode mode) {
  const std::string host = hostPath(path, drivesFolder_);
  int flags = 0;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    // Emptied only once it is known to be a plain file of its own.
    case OpenMode::Write: flags |= O_WRONLY | O_CREAT; break;
    case OpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
  }
  Descriptor file{openPlainFile(path, host, flags)};
  if (file.fd < 0) fail(errno, host);
  if (mode == OpenMode::Write && ::ftruncate(file.fd, 0) != 0) fail(errno, host);
  return std::make_unique<PosixFile>(file.release(), host);
}

std::optional<std::string> PosixFileSystem::tail(const std::string& path, std::size_t count) {
  const std::string host = hostPath(path, drivesFolder_);
  const Descriptor file{openPlainFile(path, host, O_RDONLY)};
  if (file.fd < 0 && (errno == EACCES || errno == EPERM)) return std::nullopt;
  if (file.fd < 0) fail(errno, host);
  const FileLock lock(file.fd, LOCK_SH);
  struct stat st{};
  if (::fstat(file.fd, &st) != 0) fail(errno, host);
  const std::size_t n = std::min(count, static_cast<std::size_t>(st.st_size));
  std::string bytes;
  if (!readAt(file.fd, st.st_size - static_cast<off_t>(n), n, bytes, host)) fail(EIO, host);
  return bytes;
}

bool PosixFileSystem::cutOff(const std::string& path, std::string_view bytes) {
  const std::string host = hostPath(path, drivesFolder_);
  const Descriptor file{openPlainFile(path, host, O_RDWR)};
  if (file.fd < 0) fail(errno, host);
  const FileLock lock(file.fd, LOCK_EX);
  struct stat st{};
  if (::fstat(file.fd, &st) != 0) fail(errno, host);
  if (st.st_size < static_cast<off_t>(bytes.size())) return false;
  const off_t start = st.st_size - static_cast<off_t>(bytes.size());
  std::string end;
  if (!readAt(file.fd, start, bytes.size(), end, host) || end != bytes) return false;
  if (::ftruncate(file.fd, start) != 0) fail(errno, host);
  if (::fsync(file.fd) != 0) fail(errno, host);
  return true;
}

void PosixFileSystem::syncFolderOf(const std::string& path) {
  const std::string host = hostPath(path, drivesFolder_);
  // Reported against the file: a missing folder is then 76, path not found.
  if (const int error = syncFolder(parentOf(host)); error != 0) fail(error, host);
}

void PosixFileSystem::createFolder(const std::string& path) {
  const std::string host = hostPath(path, drivesFolder_);
  // Every parent first, so that a fresh user gets a working home folder.
  for (std::size_t slash = host.find('/', 1); slash != std::string::npos; slash = host.find('/', slash + 1)) {
    const std::string parent = host.substr(0, slash);
    if (::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) fail(errno, parent);
  }
  if (::mkdir(host.c_str(), 0755) != 0) fail(errno, host);
  syncFolder(parentOf(host));
}

std::unique_ptr<FileSystem> makeHostFileSystem() { return std::make_unique<PosixFileSystem>(defaultDrivesFolder()); }

}  // namespace answerbook
