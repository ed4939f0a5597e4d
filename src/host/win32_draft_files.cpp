#include "host/win32_draft_files.h"

#include "host/windows_api.h"

#include <algorithm>

#include "host/draft_writer.h"
#include "host/host_draft_store.h"
#include "host/win32_files.h"
#include "platform/codepage.h"
#include "platform/run_error.h"

namespace answerbook {
namespace {

using win32::fail;
using win32::Handle;

// The largest piece one WriteFile or ReadFile call is given.
constexpr std::size_t kLargestCall = 1u << 30;

std::wstring wide(std::string_view cp1252) {
  std::wstring text;
  for (const char c : cp1252) text += static_cast<wchar_t>(unicodeOfByte(static_cast<unsigned char>(c)));
  return text;
}

std::string readAll(HANDLE h, const std::wstring& path) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(h, &size)) fail(::GetLastError(), path);
  if (static_cast<unsigned long long>(size.QuadPart) > kLongestDraft) {
    throw RunError(err::kBadRecordLength, win32::narrow(path) + ": longer than any draft");
  }
  std::string bytes;
  std::string buffer(65536, '\0');
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(h, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      fail(::GetLastError(), path);
    }
    if (got == 0) return bytes;
    bytes.append(buffer, 0, got);
    if (bytes.size() > kLongestDraft) {
      throw RunError(err::kBadRecordLength, win32::narrow(path) + ": longer than any draft");
    }
  }
}

void writeAll(HANDLE h, std::string_view bytes, const std::wstring& path) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
    DWORD done = 0;
    if (!::WriteFile(h, bytes.data(), piece, &done, nullptr)) fail(::GetLastError(), path);
    if (done == 0) fail(ERROR_DISK_FULL, path);
    bytes.remove_prefix(done);
  }
}

// Moves the new draft over the old one, the move written through to the
// disk. A virus scanner or an indexer may hold the old draft open for a
// moment; the move is tried again a few times before it counts as failed.
bool moveOver(const std::wstring& from, const std::wstring& to) {
  constexpr int kTries = 5;
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = ::GetLastError();
    if (attempt == kTries || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
      ::SetLastError(error);
      return false;
    }
    ::Sleep(50);
  }
}

// Whether no process with this number runs: it has ended, or there is none.
bool processIsGone(DWORD process) {
  const HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, process);
  if (h == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
  ::CloseHandle(h);
  return ended;
}

}  // namespace

Win32DraftFiles::Win32DraftFiles(std::wstring folder) : folder_(std::move(folder)) {}

std::wstring Win32DraftFiles::pathOf(const std::string& fileName) const { return folder_ + L"\\" + wide(fileName); }

std::string Win32DraftFiles::folder() const { return win32::narrow(folder_); }

// Removes the new drafts that processes which are gone were writing beside
// the student's draft when they were killed: "draft_NAME.txt.PID.tmp".
void Win32DraftFiles::removeLeftAside(const std::string& student) const {
  const std::wstring prefix = wide(draftFileName(student)) + L".";
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((folder_ + L"\\" + prefix + L"*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name = found.cFileName;
    if (!name.starts_with(prefix) || !name.ends_with(L".tmp")) continue;
    const std::wstring digits(name.substr(prefix.size(), name.size() - prefix.size() - 4));
    if (digits.empty() || digits.find_first_not_of(L"0123456789") != std::wstring::npos || digits.size() > 10) continue;
    const DWORD process = static_cast<DWORD>(std::stoul(digits));
    if (processIsGone(process)) ::DeleteFileW((folder_ + L"\\" + std::wstring(name)).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

std::optional<std::string> Win32DraftFiles::read(const std::string& student) {
  removeLeftAside(student);
  const std::wstring path = pathOf(draftFileName(student));
  const win32::Opened opened = win32::openPlain(path, GENERIC_READ, OPEN_EXISTING);
  if (opened.refusal != win32::Refusal::None) win32::refuse(win32::narrow(path), path, opened.refusal);
  if (opened.h == INVALID_HANDLE_VALUE) {
    if (opened.error == ERROR_FILE_NOT_FOUND || opened.error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    fail(opened.error, path);
  }
  const Handle file{opened.h};
  return readAll(file.h, path);
}

void Win32DraftFiles::replace(const std::string& student, std::string_view bytes) {
  win32::createMissingParents(folder_);
  if (!::CreateDirectoryW(folder_.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    fail(::GetLastError(), folder_);
  }
  const std::wstring path = pathOf(draftFileName(student));
  // Of this process alone: another copy of the program writing the same
  // student's draft at the same moment has a file of its own. Whatever has
  // the name (left by a process that had the same number) goes first, so
  // that no link there is followed.
  const std::wstring aside = pathOf(asideFileName(student, ::GetCurrentProcessId()));
  ::DeleteFileW(aside.c_str());
  Handle file{::CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) fail(::GetLastError(), aside);
  try {
    writeAll(file.h, bytes, aside);
    if (!::FlushFileBuffers(file.h)) fail(::GetLastError(), aside);
    const HANDLE h = file.h;
    file.h = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(h)) fail(::GetLastError(), aside);
    if (!moveOver(aside, path)) fail(::GetLastError(), path);
  } catch (...) {
    if (file.h != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file.h);
      file.h = INVALID_HANDLE_VALUE;
    }
    ::DeleteFileW(aside.c_str());
    throw;
  }
}

void Win32DraftFiles::remove(const std::string& student) {
  const std::wstring path = pathOf(draftFileName(student));
  if (!::DeleteFileW(path.c_str())) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
    fail(error, path);
  }
}

std::string Win32DraftFiles::setAside(const std::string& student) {
  const std::wstring path = pathOf(draftFileName(student));
  for (int n = 1; n <= kMostSetAside; ++n) {
    const std::string name = setAsideFileName(student, n);
    // Never over another file: that one may be set aside already.
    if (::MoveFileExW(path.c_str(), pathOf(name).c_str(), MOVEFILE_WRITE_THROUGH)) return name;
    const DWORD error = ::GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) fail(error, path);
  }
  fail(ERROR_ALREADY_EXISTS, path);
}

std::wstring defaultDraftFolder() {
  std::wstring local(32767, L'\0');
  DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", local.data(), static_cast<DWORD>(local.size()));
  if (length == 0 || length >= local.size()) {
    length = ::GetEnvironmentVariableW(L"USERPROFILE", local.data(), static_cast<DWORD>(local.size()));
    if (length == 0 || length >= local.size()) return L"answerbook";
    local.resize(length);
    return local + L"\\AppData\\Local\\answerbook";
  }
  local.resize(length);
  return local + L"\\answerbook";
}

std::unique_ptr<DraftStore> makeHostDraftStore() {
  return std::make_unique<DraftWriter>(std::make_unique<Win32DraftFiles>(defaultDraftFolder()));
}

}  // namespace answerbook
