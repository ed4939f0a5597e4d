#pragma once

#include <cstddef>
#include <string>

#include "host/windows_api.h"

namespace answerbook::win32 {

// What the program's Windows file layers share: the record files' and the
// drafts'. Paths are the system's own, UTF-16.

bool isSeparator(wchar_t c);
bool isFolder(const std::wstring& path);

// A path in Windows-1252, for messages: what the code page lacks is "?".
std::string narrow(const std::wstring& path);

// Throws the RunError of a failed call's GetLastError() value for a path.
[[noreturn]] void fail(DWORD error, const std::wstring& path);

// Where the part of a path that names folders and files begins: after "X:",
// after "\\server\share", or at the start of a relative path. The root itself
// is neither checked nor created.
std::size_t rootLength(const std::wstring& path);

// The folder a path names its last part in.
std::wstring parentOf(std::wstring path);

// Makes every folder above the last part of the path that is missing.
void createMissingParents(const std::wstring& path);

// Closes its handle when it goes.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};

// Why a file that opened is not used: nothing meant for a file of the
// program may land anywhere else.
enum class Refusal { None, Link, Folder, NotOnDisk, SecondName };

// A handle, or the error that kept it from opening, or why it is not used.
struct Opened {
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_SUCCESS;
  Refusal refusal = Refusal::None;
};

// Opens a file of the program so that nothing meant for it can land
// anywhere else: the last part of the path is opened as it is, a link or
// junction there is not followed (a folder on the way may be one, as a
// mapped LAN folder is), and only a plain file on a disk with this one name
// is kept. A reparse point that is no other name but the file's own data
// kept elsewhere (deduplication, a cloud placeholder) is opened as usual,
// when that gives the same file. Never throws.
Opened openPlain(const std::wstring& host, DWORD access, DWORD disposition);

// A file refused for what it is: error 75 naming the file by `path`, the
// name the student knows.
[[noreturn]] void refuse(const std::string& path, const std::wstring& host, Refusal refusal);

// openPlain() for a file the program is about to use: a refusal is error 75
// naming the file by `path`, the name the student knows, any other failure
// its own error. Returns INVALID_HANDLE_VALUE, with `error` set, only for
// `tolerated`.
HANDLE openPlainOrFail(const std::string& path, const std::wstring& host, DWORD access, DWORD disposition,
                       DWORD tolerated, DWORD& error);

}  // namespace answerbook::win32
