#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace answerbook {

// The drafts' files in a folder of the host's for the program's state,
// one for each student: "draft_" + the name's file name part + ".txt". The
// file name part has no character a file name cannot hold. Each call does
// its work before it returns, on the disk; every failure is a RunError
// with the number the student would be told. DraftWriter
// (host/draft_writer.h) does the writing away from the window.
class DraftFiles {
 public:
  virtual ~DraftFiles() = default;

  // The draft file's bytes, or nothing when there is none (nor its folder).
  // Only a plain file of its own is read; anything else in its place is
  // refused with 75, never waited on. A file longer than kLongestDraft is
  // refused with 59: no answer is that long. What a process that is gone
  // left written aside for the student (it was killed while it wrote) is
  // removed first.
  virtual std::optional<std::string> read(const std::string& student) = 0;

  // Makes the folder when it is missing, writes the bytes to a file of their
  // own beside the draft, pushes them to the disk, puts that file in the
  // draft's place in one step, and pushes the folder's names to the disk: a
  // power cut at any moment leaves the old draft or the new one. A failure
  // leaves the old draft, and nothing of the new one.
  virtual void replace(const std::string& student, std::string_view bytes) = 0;

  // Removes the draft file, for good when this returns; none is no failure.
  virtual void remove(const std::string& student) = 0;

  // Renames whatever is in the draft's place (a file the program will not
  // use) to a name of its own beside it, "draft_" + name + "-unread-N.txt"
  // with the first N not taken, and returns that name in Windows-1252.
  virtual std::string setAside(const std::string& student) = 0;

  // The folder, as the student would look for it, in Windows-1252.
  virtual std::string folder() const = 0;
};

inline constexpr std::size_t kLongestDraft = std::size_t{256} * 1024 * 1024;

// The names of a student's files in the folder, Windows-1252: the draft,
// the new draft while a process writes it beside the old one, and a file
// set aside.
inline std::string draftFileName(const std::string& student) { return "draft_" + student + ".txt"; }
inline std::string asideFileName(const std::string& student, unsigned long process) {
  return draftFileName(student) + "." + std::to_string(process) + ".tmp";
}
inline std::string setAsideFileName(const std::string& student, int n) {
  return "draft_" + student + "-unread-" + std::to_string(n) + ".txt";
}
// Enough to find a free one; a folder with more such files has other trouble.
inline constexpr int kMostSetAside = 1000;

}  // namespace answerbook
