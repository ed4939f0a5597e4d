/*
 * Opens a program file on Windows so that the path reaches one plain disk file with a single name,
 * and builds the folder paths around it. openPlain opens the last part without following a reparse
 * point, refusalOf judges what was opened, and a reparse point that is not a name surrogate is
 * reopened the usual way and kept only when it is the same file. openPlainOrFail turns a refusal
 * into error 75 through refuse and any other failure into fail's RunError, unless it is the
 * tolerated error. narrow gives the Windows-1252 form of paths for those messages.
 */
#include "host/win32_files.h"

#include "host/win32_file_system.h"
#include "platform/codepage.h"
#include "platform/run_error.h"

namespace answerbook::win32 {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

const char* whatItIs(Refusal refusal) {
  switch (refusal) {
    case Refusal::Link: return "a link";
    case Refusal::Folder: return "a folder";
    case Refusal::NotOnDisk: return "a device or a pipe";
    case Refusal::SecondName: return "a file with more than one name";
    // None has no description, so it gives the empty string.
    case Refusal::None: break;
  }
  return "";
}

// The file behind a handle opened without following a reparse point, and
// what keeps it from being used. A handle that may not read attributes (a
// drop box on a file server) is judged by the folder's entry of the path.
Refusal refusalOf(HANDLE h, const std::wstring& host, BY_HANDLE_FILE_INFORMATION& info) {
  if (::GetFileType(h) != FILE_TYPE_DISK) return Refusal::NotOnDisk;
  // Without read-attribute access, the folder entry's attributes stand in, with one link assumed;
  // if those cannot be read either, attributes are 0 and the file passes.
  if (!::GetFileInformationByHandle(h, &info)) {
    info = {};
    const DWORD attributes = ::GetFileAttributesW(host.c_str());
    info.dwFileAttributes = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes;
    info.nNumberOfLinks = 1;
  }
  // A junction carries both the directory and the reparse flags, so it is refused as a folder, not
  // as a link.
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Refusal::Folder;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return Refusal::Link;
  if (info.nNumberOfLinks != 1) return Refusal::SecondName;
  return Refusal::None;
}

// The volume serial number and the 64-bit file index together identify one file, whatever name
// reached it.
bool sameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string narrow(const std::wstring& path) {
  std::string bytes;
  for (const wchar_t c : path) {
    // A UTF-16 surrogate half never maps to a byte, so each half of a character outside the BMP
    // becomes one "?".
    const int b = byteOfUnicode(static_cast<char32_t>(c));
    bytes += b < 0 ? kUnmappable : static_cast<char>(b);
  }
  return bytes;
}

[[noreturn]] void fail(DWORD error, const std::wstring& path) {
  throw RunError(errorNumberOf(error, path), narrow(path) + ": Windows error " + std::to_string(error));
}

std::size_t rootLength(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return 2;
  // For "\\srv\share\a" the scan passes "srv" and its separator, stops at the separator after
  // "share" and returns 11, so the root is "\\srv\share".
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    std::size_t at = 2;
    for (int part = 0; part < 2 && at < path.size(); ++part) {
      while (at < path.size() && !isSeparator(path[at])) ++at;
      if (part == 0 && at < path.size()) ++at;
    }
    return at;
  }
  return 0;
}

std::wstring parentOf(std::wstring path) {
  const std::size_t root = rootLength(path);
  while (path.size() > root && isSeparator(path.back())) path.pop_back();
  while (path.size() > root && !isSeparator(path.back())) path.pop_back();
  while (path.size() > root + 1 && isSeparator(path.back())) path.pop_back();
  if (path.empty()) return L".";
  if (path.size() == root) path += L'\\';
  return path;
}

void createMissingParents(const std::wstring& host) {
  std::size_t at = rootLength(host);
  // For "c:\a\b\f.txt" the separators after the root are at 4 and 6, so "c:\a" then "c:\a\b" are
  // made; the last part has no separator after it and is never made.
  if (at < host.size() && isSeparator(host[at])) ++at;
  for (; at < host.size(); ++at) {
    if (!isSeparator(host[at])) continue;
    const std::wstring parent = host.substr(0, at);
    if (isFolder(parent)) continue;
    if (!::CreateDirectoryW(parent.c_str(), nullptr)) {
      const DWORD error = ::GetLastError();
      // A folder that appears between the check and the call is not an error.
      if (error != ERROR_ALREADY_EXISTS) fail(error, parent);
    }
  }
}

Opened openPlain(const std::wstring& host, DWORD access, DWORD disposition) {
  Opened opened;
  const auto create = [&](DWORD flags, DWORD how) {
    return ::CreateFileW(host.c_str(), access, kShareAll, nullptr, how, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  };
  Handle file{create(FILE_FLAG_OPEN_REPARSE_POINT, disposition)};
  if (file.h == INVALID_HANDLE_VALUE) {
    opened.error = ::GetLastError();
    // Windows refuses to open a folder as a file so.
    if (opened.error == ERROR_ACCESS_DENIED && isFolder(host)) opened.refusal = Refusal::Folder;
    return opened;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  opened.refusal = refusalOf(file.h, host, info);
  if (opened.refusal == Refusal::Link) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // A failed tag query or a name surrogate (symbolic link, junction) stays refused as a link.
    if (!::GetFileInformationByHandleEx(file.h, FileAttributeTagInfo, &tag, sizeof tag) ||
        IsReparseTagNameSurrogate(tag.ReparseTag)) {
      return opened;
    }
    // OPEN_EXISTING while following the reparse point, so this second open never creates anything.
    Handle own{create(0, OPEN_EXISTING)};
    BY_HANDLE_FILE_INFORMATION data{};
    if (own.h == INVALID_HANDLE_VALUE || ::GetFileType(own.h) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(own.h, &data) || !sameFile(info, data)) {
      return opened;
    }
    opened.refusal = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Refusal::Folder
                     : data.nNumberOfLinks != 1                             ? Refusal::SecondName
                                                                             : Refusal::None;
    // The followed handle is kept; the handle on the reparse point itself closes when `own` goes.
    std::swap(file.h, own.h);
  }
  // On a refusal the handle stays in `file` and closes, so opened.h is INVALID_HANDLE_VALUE and
  // error stays ERROR_SUCCESS.
  if (opened.refusal == Refusal::None) std::swap(opened.h, file.h);
  return opened;
}

void refuse(const std::string& path, const std::wstring& host, Refusal refusal) {
  throw RunError::notAPlainFile(path, narrow(host) + ": " + whatItIs(refusal));
}

HANDLE openPlainOrFail(const std::string& path, const std::wstring& host, DWORD access, DWORD disposition,
                       DWORD tolerated, DWORD& error) {
  const Opened opened = openPlain(host, access, disposition);
  if (opened.refusal != Refusal::None) refuse(path, host, opened.refusal);
  error = opened.error;
  if (opened.h == INVALID_HANDLE_VALUE && error != tolerated) fail(error, host);
  return opened.h;
}

}  // namespace answerbook::win32
