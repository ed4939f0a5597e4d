#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace answerbook {

// The program's view of files: paths are the program's own Windows-style
// texts (c:\zelmwork\...); each implementation decides where they lead.
// Every failure is a RunError carrying the number the student will see.
//
// Several instances of the program may append to the same file at the same
// moments. An implementation makes append(), tail() and cutOff() exclude one
// another across them (a lock on the file while each runs), so that none of
// them sees or cuts another's append half done.

enum class OpenMode { Read, Write, Append };

class File {
 public:
  virtual ~File() = default;
  // Reads up to `max` bytes; an empty result means the end of the file.
  virtual std::string read(std::size_t max) = 0;
  // Appends all of `bytes` or, when it fails, none of them: a failed record
  // entry must never leave half an entry behind.
  virtual void append(std::string_view bytes) = 0;
  // Pushes everything appended so far to stable storage. The file's name in
  // its folder is not included: see FileSystem::syncFolderOf.
  virtual void sync() = 0;
  // Closes the file; called at most once. A file destroyed without close()
  // is closed quietly.
  virtual void close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Read: the file must exist. Write: created empty, or emptied. Append:
  // created when missing, written after the existing content. A file this
  // creates may vanish in a power cut until its folder is synced.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;

  // Creates one folder, its parents included where the host allows it; the
  // new folder is in its parent for good when this returns.
  virtual void createFolder(const std::string& path) = 0;

  // The file's last `count` bytes, all of them when it is shorter: whether
  // it ends inside a line. Nothing when the file may be written but not read
  // by this user. Fails when the file cannot be reached (53, 76, ...).
  virtual std::optional<std::string> tail(const std::string& path, std::size_t count) = 0;

  // Takes back what this program appended: when the file ends with `bytes`,
  // cuts them off and pushes the shorter file to stable storage, and returns
  // true. When it does not end with them (someone appended after them, or
  // the file was replaced), changes nothing and returns false. Fails when
  // the file cannot be opened or cut, and then is unchanged, or when the cut
  // cannot be pushed to stable storage, and then the cut stands but may not
  // survive a power cut. Works by path, never through an append handle.
  virtual bool cutOff(const std::string& path, std::string_view bytes) = 0;

  // Pushes the names in the folder that holds the file `path` to stable
  // storage: after this a file that open() created survives a power cut.
  // A host that keeps names safe with the file's own sync may do nothing.
  virtual void syncFolderOf(const std::string& path) = 0;
};

// FileSystem::cutOff for leaving after an error: a failure to cut is
// ignored, since nothing more can be done for the file then. Returns
// whether the bytes were cut off.
bool cutOffQuietly(FileSystem& files, const std::string& path, std::string_view bytes) noexcept;

}  // namespace answerbook
