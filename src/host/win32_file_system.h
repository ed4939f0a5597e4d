#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace answerbook {

// Files on a Windows disk or network share, reached by the program's paths as
// they are (c:\zelmwork, the i: LAN folder). Names are Windows-1252 bytes and
// go to the system as UTF-16.
//
// A file opened for appending gets append-only access, so that every
// append() is one write at the file's end, whole even when another program
// appends to the same file at the same moment. Every file is opened with
// read, write and delete sharing: a second copy of the program and the
// instructor's reader can open it while it is open here.
class Win32FileSystem : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  void createFolder(const std::string& path) override;

  // The last `count` bytes of a file, under a shared lock; nothing when the
  // file may be written but not read.
  std::optional<std::string> tail(const std::string& path, std::size_t count) override;
  // Cuts `bytes` off the end of a file, under the exclusive lock, when the
  // file still ends with them; false when it does not.
  bool cutOff(const std::string& path, std::string_view bytes) override;
  // Windows keeps a new file's name with the file's own flush (NTFS logs it
  // with the file's metadata); this only checks that the folder is there.
  void syncFolderOf(const std::string& path) override;
};

// The UTF-16 form of a program path. A name the system would not keep as
// given is error 52: a character that Windows reserves (< > : " | ? * and the
// control characters 1..31, a colon other than after the drive letter), a
// "." or ".." between the separators, a name of more than 255 characters or a
// path of 260 or more.
std::wstring windowsPath(std::string_view programPath);

// Not in every SDK's headers.
inline constexpr unsigned long kErrorDiskQuotaExceeded = 1295;

// The run-time error number for a failed call's GetLastError() value; `path`
// tells a folder that cannot be opened as a file (75) from a file that may
// not be opened (70).
int errorNumberOf(unsigned long win32Error, const std::wstring& path);

}  // namespace answerbook
