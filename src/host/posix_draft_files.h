#pragma once

#include <string>

#include "host/draft_files.h"

namespace answerbook {

// The drafts' files in a folder of this host, a host path in UTF-8. The
// folder, and those above it, are made for this user alone when missing.
class PosixDraftFiles : public DraftFiles {
 public:
  explicit PosixDraftFiles(std::string folder);

  std::optional<std::string> read(const std::string& student) override;
  void replace(const std::string& student, std::string_view bytes) override;
  void remove(const std::string& student) override;
  std::string setAside(const std::string& student) override;
  std::string folder() const override;

 private:
  std::string pathOf(const std::string& fileName) const;
  void makeFolder() const;
  void removeLeftAside(const std::string& student) const;

  std::string folder_;
};

// The student's own folder for the program's state:
// ${XDG_STATE_HOME:-$HOME/.local/state}/answerbook. A relative
// XDG_STATE_HOME is passed over, as the base directory rules say.
std::string defaultDraftFolder();

}  // namespace answerbook
