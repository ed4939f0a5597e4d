#include "host/win32_file_system.h"

#include "host/windows_api.h"

#include <algorithm>

#include "platform/codepage.h"
#include "host/host_file_system.h"
#include "host/win32_files.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

using win32::fail;
using win32::Handle;
using win32::isFolder;
using win32::isSeparator;
using win32::openPlain;
using win32::openPlainOrFail;
using win32::parentOf;
using win32::rootLength;

// Names longer than this, and paths as long as MAX_PATH, are refused rather
// than left to the system, whose answer differs between its versions.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kLongestPath = MAX_PATH - 1;

// The largest piece one WriteFile or ReadFile call is given.
constexpr std::size_t kLargestCall = 1u << 30;

// Every copy of the program takes this lock on a file: exclusive for the
// length of one append or for cutting a block off, shared for reading the
// file's end. It is on one byte far past the end of any file, so that it
// never stands in the way of reading or writing the file itself. The
// append-only handle already makes an append one write at the end; the lock
// keeps that true where the file system or a file server does not serialize
// such writes on its own, and lets a failed append be taken back before
// anyone else appends. Where locks are not supported the work goes on
// without one.
class FileLock {
 public:
  FileLock(HANDLE h, bool exclusive) : h_(h) {
    at_.Offset = 0xFFFFFFF0u;
    at_.OffsetHigh = 0x7FFFFFFFu;
    held_ = ::LockFileEx(h_, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &at_) != 0;
  }
  ~FileLock() {
    if (held_) ::UnlockFileEx(h_, 0, 1, 0, &at_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  HANDLE h_;
  OVERLAPPED at_{};
  bool held_ = false;
};

// Reads exactly `count` bytes at `offset`; false when that fails.
bool readAt(HANDLE h, LONGLONG offset, std::size_t count, std::string& out) {
  out.assign(count, '\0');
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<unsigned long long>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
  DWORD got = 0;
  return count == 0 || (::ReadFile(h, out.data(), static_cast<DWORD>(count), &got, &at) && got == count);
}

class Win32File : public File {
 public:
  Win32File(HANDLE handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
  ~Win32File() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }

  std::string read(std::size_t max) override {
    std::string data(std::min(max, kLargestCall), '\0');
    DWORD got = 0;
    if (!::ReadFile(handle_, data.data(), static_cast<DWORD>(data.size()), &got, nullptr)) {
      const DWORD error = ::GetLastError();
      if (error != ERROR_HANDLE_EOF && error != ERROR_BROKEN_PIPE) fail(error, path_);
      got = 0;
    }
    data.resize(got);
    return data;
  }

  void append(std::string_view bytes) override {
    const FileLock lock(handle_, true);
    LARGE_INTEGER before{};
    const bool sized = ::GetFileSizeEx(handle_, &before) != 0;
    std::size_t written = 0;
    while (written < bytes.size()) {
      // An entry is far below kLargestCall: it goes to the system in one call,
      // which the append-only handle puts whole at the end of the file.
      const DWORD piece = static_cast<DWORD>(std::min(bytes.size() - written, kLargestCall));
      DWORD done = 0;
      const bool ok = ::WriteFile(handle_, bytes.data() + written, piece, &done, nullptr) != 0;
      const DWORD error = ok ? ERROR_DISK_FULL : ::GetLastError();
      if (ok && done > 0) {
        written += done;
        continue;
      }
      if (sized) undo(before.QuadPart, bytes);
      fail(error, path_);
    }
  }

  void sync() override {
    if (!::FlushFileBuffers(handle_)) fail(::GetLastError(), path_);
  }

  void close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) fail(::GetLastError(), path_);
  }

 private:
  // Takes back what a failed append left at the end of the file. The
  // append-only handle cannot cut the file, so a second handle does, and
  // only when the bytes after the old end are the start of this append:
  // bytes another program appended since, without the lock, are never cut.
  void undo(LONGLONG sizeBefore, std::string_view bytes) {
    const Handle file{openPlain(path_, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING).h};
    if (file.h == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER now{};
    if (!::GetFileSizeEx(file.h, &now) || now.QuadPart <= sizeBefore ||
        static_cast<unsigned long long>(now.QuadPart - sizeBefore) > bytes.size()) {
      return;
    }
    std::string tail;
    if (readAt(file.h, sizeBefore, static_cast<std::size_t>(now.QuadPart - sizeBefore), tail) &&
        bytes.substr(0, tail.size()) == tail) {
      FILE_END_OF_FILE_INFO end{};
      end.EndOfFile.QuadPart = sizeBefore;
      if (::SetFileInformationByHandle(file.h, FileEndOfFileInfo, &end, sizeof end)) ::FlushFileBuffers(file.h);
    }
  }

  HANDLE handle_;
  std::wstring path_;
};

}  // namespace

std::wstring windowsPath(std::string_view programPath) {
  std::wstring path;
  path.reserve(programPath.size());
  for (const char c : programPath) {
    path += static_cast<wchar_t>(unicodeOfByte(static_cast<unsigned char>(c)));
  }
  if (path.empty() || path.size() > kLongestPath) throw RunError(err::kBadFileNameOrNumber);

  const std::size_t root = rootLength(path);
  if (root == 2) {
    const wchar_t drive = path[0];
    if (!((drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z'))) {
      throw RunError(err::kBadFileNameOrNumber);
    }
  }
  std::size_t start = root;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    const std::wstring_view name(path.data() + start, end - start);
    if (name == L"." || name == L".." || name.size() > kLongestName) throw RunError(err::kBadFileNameOrNumber);
    for (const wchar_t c : name) {
      if (c < 32 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos) {
        throw RunError(err::kBadFileNameOrNumber);
      }
    }
    start = end + 1;
  }
  return path;
}

int errorNumberOf(unsigned long win32Error, const std::wstring& path) {
  switch (win32Error) {
    // Some systems say "file not found" when the folder is missing, too.
    case ERROR_FILE_NOT_FOUND: return isFolder(parentOf(path)) ? err::kFileNotFound : err::kPathNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY: return err::kPathNotFound;
    // Windows refuses to open a folder as a file with this code, too.
    case ERROR_ACCESS_DENIED: return isFolder(path) ? err::kPathFileAccessError : err::kPermissionDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED: return err::kPermissionDenied;
    case ERROR_WRITE_PROTECT:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return err::kPathFileAccessError;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kErrorDiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE: return err::kDiskFull;
    case ERROR_TOO_MANY_OPEN_FILES: return err::kTooManyFiles;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_NO_UNICODE_TRANSLATION: return err::kBadFileNameOrNumber;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return err::kOutOfMemory;
    default: return err::kDeviceIoError;
  }
}

std::unique_ptr<File> Win32FileSystem::open(const std::string& path, OpenMode mode) {
  const std::wstring host = windowsPath(path);
  DWORD access = 0;
  DWORD disposition = 0;
  switch (mode) {
    case OpenMode::Read:
      access = GENERIC_READ;
      disposition = OPEN_EXISTING;
      break;
    case OpenMode::Write:
      // Emptied only once it is known to be a plain file of its own.
      access = GENERIC_WRITE | FILE_READ_ATTRIBUTES;
      disposition = OPEN_ALWAYS;
      break;
    case OpenMode::Append:
      // No FILE_WRITE_DATA: with append-only access every write goes to the
      // end of the file as it is at that moment. Reading the data is there
      // for the lock, which needs it, and the size for taking back a failed
      // append.
      access = FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
      disposition = OPEN_ALWAYS;
      break;
  }
  DWORD error = ERROR_SUCCESS;
  const DWORD tolerated = mode == OpenMode::Append ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
  HANDLE h = openPlainOrFail(path, host, access, disposition, tolerated, error);
  // A folder where students may add to files but not read them (a drop box
  // on a file server) still takes appends, without the lock and the size.
  for (const DWORD less : {FILE_READ_DATA, FILE_READ_ATTRIBUTES}) {
    if (h != INVALID_HANDLE_VALUE) break;
    access &= ~less;
    h = openPlainOrFail(path, host, access, disposition, less == FILE_READ_DATA ? tolerated : ERROR_SUCCESS, error);
  }
  Handle file{h};
  if (mode == OpenMode::Write) {
    FILE_END_OF_FILE_INFO empty{};
    if (!::SetFileInformationByHandle(file.h, FileEndOfFileInfo, &empty, sizeof empty)) fail(::GetLastError(), host);
  }
  auto opened = std::make_unique<Win32File>(file.h, host);
  file.h = INVALID_HANDLE_VALUE;
  return opened;
}

void Win32FileSystem::createFolder(const std::string& path) {
  std::wstring host = windowsPath(path);
  while (host.size() > rootLength(host) + 1 && isSeparator(host.back())) host.pop_back();
  // Every missing parent first, so that a fresh user gets a working home folder.
  win32::createMissingParents(host);
  if (!::CreateDirectoryW(host.c_str(), nullptr)) fail(::GetLastError(), host);
}

std::optional<std::string> Win32FileSystem::tail(const std::string& path, std::size_t count) {
  const std::wstring host = windowsPath(path);
  DWORD error = ERROR_SUCCESS;
  const Handle file{openPlainOrFail(path, host, GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED, error)};
  if (file.h == INVALID_HANDLE_VALUE) return std::nullopt;
  const FileLock lock(file.h, false);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.h, &size)) fail(::GetLastError(), host);
  const std::size_t n = std::min(count, static_cast<std::size_t>(size.QuadPart));
  std::string bytes;
  if (!readAt(file.h, size.QuadPart - static_cast<LONGLONG>(n), n, bytes)) fail(::GetLastError(), host);
  return bytes;
}

bool Win32FileSystem::cutOff(const std::string& path, std::string_view bytes) {
  const std::wstring host = windowsPath(path);
  DWORD error = ERROR_SUCCESS;
  const Handle file{openPlainOrFail(path, host, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, ERROR_SUCCESS, error)};
  const FileLock lock(file.h, true);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.h, &size) || static_cast<unsigned long long>(size.QuadPart) < bytes.size()) {
    return false;
  }
  const LONGLONG start = size.QuadPart - static_cast<LONGLONG>(bytes.size());
  std::string end;
  if (!readAt(file.h, start, bytes.size(), end)) fail(::GetLastError(), host);
  if (end != bytes) return false;
  FILE_END_OF_FILE_INFO cut{};
  cut.EndOfFile.QuadPart = start;
  if (!::SetFileInformationByHandle(file.h, FileEndOfFileInfo, &cut, sizeof cut)) fail(::GetLastError(), host);
  if (!::FlushFileBuffers(file.h)) fail(::GetLastError(), host);
  return true;
}

void Win32FileSystem::syncFolderOf(const std::string& path) {
  const std::wstring host = windowsPath(path);
  // Reported against the file: a missing folder is then 76, path not found.
  if (!isFolder(parentOf(host))) fail(ERROR_PATH_NOT_FOUND, host);
}

std::unique_ptr<FileSystem> makeHostFileSystem() { return std::make_unique<Win32FileSystem>(); }

}  // namespace answerbook
