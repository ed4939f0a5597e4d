#pragma once

#include <string>

namespace answerbook::posix {

// What the program's POSIX file layers share: the record files' and the
// drafts'.

// The folder a host path names its last part in.
std::string parentOf(const std::string& path);
bool isFolder(const std::string& path);

// Throws the RunError of a failed system call's errno for a host path.
[[noreturn]] void fail(int errnoValue, const std::string& path);

// A new directory entry reaches the disk only when its folder is synced.
// Returns the errno of a failure, 0 when the folder is synced; a file system
// that cannot sync folders has nothing more to do.
int syncFolder(const std::string& folder);

// Closes its descriptor when it goes, unless it was released.
struct Descriptor {
  int fd;
  ~Descriptor();
  int release() {
    const int kept = fd;
    fd = -1;
    return kept;
  }
};

// Opens a file so that nothing meant for it can land anywhere else and the
// program never waits: without following a link at the last part of the
// path (a folder on the way may be one, as a LAN folder linked to a share
// is), without blocking (a pipe with nobody at the other end would hold the
// window for good) and only when it is a plain file with this one name
// (another name of it may be a classmate's file). Anything else is refused
// with error 75, naming the file by `path`, the name the student knows.
// Returns the descriptor, blocking again, or -1 with errno set when the
// open itself failed for another reason.
int openPlainFile(const std::string& path, const std::string& host, int flags);

}  // namespace answerbook::posix
