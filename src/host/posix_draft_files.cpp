#include "host/posix_draft_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "host/draft_writer.h"
#include "host/host_draft_store.h"
#include "host/posix_files.h"
#include "platform/codepage.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

using posix::Descriptor;
using posix::fail;

// Writes all of `bytes`, going on after a signal or a short write.
void writeAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : ENOSPC, path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string readAll(int fd, const std::string& path) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) fail(errno, path);
  if (static_cast<std::size_t>(st.st_size) > kLongestDraft) {
    throw RunError(err::kBadRecordLength, path + ": longer than any draft");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, path);
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // The file grew while it was read.
    if (bytes.size() > kLongestDraft) throw RunError(err::kBadRecordLength, path + ": longer than any draft");
  }
}

// Removes a file that is not wanted any more, quietly: the error that made
// it unwanted is the one reported.
void removeQuietly(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    // Nothing more can be done for it.
  }
}

}  // namespace

PosixDraftFiles::PosixDraftFiles(std::string folder) : folder_(std::move(folder)) {}

std::string PosixDraftFiles::pathOf(const std::string& fileName) const {
  return folder_ + "/" + cp1252ToUtf8(fileName);
}

std::string PosixDraftFiles::folder() const { return cp1252OfUtf8(folder_); }

// Removes the new drafts that processes which are gone were writing beside
// the student's draft when they were killed: "draft_NAME.txt.PID.tmp".
void PosixDraftFiles::removeLeftAside(const std::string& student) const {
  const std::string prefix = cp1252ToUtf8(draftFileName(student)) + ".";
  DIR* folder = ::opendir(folder_.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    unsigned long process = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) continue;
    const bool gone = ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
    if (gone) removeQuietly(folder_ + "/" + std::string(name));
  }
  ::closedir(folder);
}

std::optional<std::string> PosixDraftFiles::read(const std::string& student) {
  removeLeftAside(student);
  const std::string path = pathOf(draftFileName(student));
  const Descriptor file{posix::openPlainFile(path, path, O_RDONLY)};
  if (file.fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  if (file.fd < 0) fail(errno, path);
  return readAll(file.fd, path);
}

void PosixDraftFiles::makeFolder() const {
  if (posix::isFolder(folder_)) return;
  // The folder and those above it are the student's alone: what is typed in
  // an exam is nobody else's business.
  std::size_t slash = 0;
  do {
    slash = folder_.find('/', slash + 1);
    const std::string part = folder_.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) == 0) {
      if (const int error = posix::syncFolder(posix::parentOf(part)); error != 0) fail(error, part);
    } else if (errno != EEXIST) {
      fail(errno, part);
    }
  } while (slash != std::string::npos);
}

void PosixDraftFiles::replace(const std::string& student, std::string_view bytes) {
  makeFolder();
  const std::string path = pathOf(draftFileName(student));
  // Of this process alone: another copy of the program writing the same
  // student's draft at the same moment has a file of its own.
  const std::string aside = pathOf(asideFileName(student, static_cast<unsigned long>(::getpid())));
  removeQuietly(aside);
  Descriptor file{::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (file.fd < 0) fail(errno, aside);
  try {
    writeAll(file.fd, bytes, aside);
    if (::fsync(file.fd) != 0) fail(errno, aside);
    if (::close(file.release()) != 0 && errno != EINTR) fail(errno, aside);
    if (::rename(aside.c_str(), path.c_str()) != 0) fail(errno, path);
  } catch (...) {
    removeQuietly(aside);
    throw;
  }
  if (const int error = posix::syncFolder(folder_); error != 0) fail(error, path);
}

void PosixDraftFiles::remove(const std::string& student) {
  const std::string path = pathOf(draftFileName(student));
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;
    fail(errno, path);
  }
  if (const int error = posix::syncFolder(folder_); error != 0) fail(error, path);
}

std::string PosixDraftFiles::setAside(const std::string& student) {
  const std::string path = pathOf(draftFileName(student));
  for (int n = 1; n <= kMostSetAside; ++n) {
    const std::string name = setAsideFileName(student, n);
    // Never over another file: that one may be set aside already.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, pathOf(name).c_str(), RENAME_NOREPLACE) == 0) {
      posix::syncFolder(folder_);
      return name;
    }
    if (errno == EEXIST) continue;
    // A file system that cannot rename so: a name nothing has.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
      struct stat st{};
      if (::lstat(pathOf(name).c_str(), &st) == 0) continue;
      if (::rename(path.c_str(), pathOf(name).c_str()) == 0) {
        posix::syncFolder(folder_);
        return name;
      }
    }
    fail(errno, path);
  }
  fail(EEXIST, path);
}

std::string defaultDraftFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return std::string(state) + "/answerbook";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/state/answerbook";
}

std::unique_ptr<DraftStore> makeHostDraftStore() {
  return std::make_unique<DraftWriter>(std::make_unique<PosixDraftFiles>(defaultDraftFolder()));
}

}  // namespace answerbook
