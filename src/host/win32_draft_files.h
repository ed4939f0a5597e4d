#pragma once

#include <string>

#include "host/draft_files.h"

namespace answerbook {

// The drafts' files in a folder of this Windows user's, given as the
// system's own path (UTF-16: the user's name in it may be in any script).
// Students' names are Windows-1252 and go to the system as UTF-16.
class Win32DraftFiles : public DraftFiles {
 public:
  explicit Win32DraftFiles(std::wstring folder);

  std::optional<std::string> read(const std::string& student) override;
  // The new draft is written beside the old one, flushed, and moved over it
  // with the move itself written through to the disk.
  void replace(const std::string& student, std::string_view bytes) override;
  void remove(const std::string& student) override;
  std::string setAside(const std::string& student) override;
  std::string folder() const override;

 private:
  std::wstring pathOf(const std::string& fileName) const;
  void removeLeftAside(const std::string& student) const;

  std::wstring folder_;
};

// The student's own folder for the program's state: %LOCALAPPDATA%\answerbook.
std::wstring defaultDraftFolder();

}  // namespace answerbook
