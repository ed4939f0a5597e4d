#pragma once

// How the Windows tests look at files: through the wide API directly, not
// through the layer under test.

#include "host/windows_api.h"

#include <string>

#include "platform/codepage.h"

namespace answerbook::testing {

inline std::wstring wide(const std::string& bytes) {
  std::wstring w;
  for (const char c : bytes) w += static_cast<wchar_t>(unicodeOfByte(static_cast<unsigned char>(c)));
  return w;
}

inline bool exists(const std::wstring& path, bool folder) {
  const DWORD a = ::GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && ((a & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

inline std::string contentOf(const std::wstring& path) {
  const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<cannot open: " + std::to_string(::GetLastError()) + ">";
  std::string all;
  char buf[4096];
  DWORD got = 0;
  while (::ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) all.append(buf, got);
  ::CloseHandle(h);
  return all;
}

inline void removeTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        removeTree(path);
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(folder.c_str());
}

// A path in the temporary folder that nothing has yet, for one test:
// "answerbook-" + what + the process and a counter. Empty when the system
// gives no temporary folder.
inline std::wstring freshTempPath(const std::wstring& what) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) return {};
  static int counter = 0;
  return std::wstring(temp, n) + L"answerbook-" + what + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
         std::to_wstring(++counter);
}

}  // namespace answerbook::testing
