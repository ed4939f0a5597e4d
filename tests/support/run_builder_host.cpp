// The parts of a run that are this host's own: its files and its clock.

#include "host/draft_writer.h"
#include "host/drive_paths.h"
#include "host/posix_draft_files.h"
#include "host/posix_file_system.h"
#include "host/system_clock.h"
#include "support/run_builder.h"

namespace answerbook::testing {

RunBuilder& RunBuilder::hostFiles(const std::string& drivesFolder) {
  files_ = [drivesFolder] { return std::make_unique<PosixFileSystem>(drivesFolder); };
  hostPath_ = [drivesFolder](const std::string& path) { return answerbook::hostPath(path, drivesFolder); };
  return *this;
}

RunBuilder& RunBuilder::hostDrafts(const std::string& folder) {
  drafts_ = [folder] { return std::make_unique<DraftWriter>(std::make_unique<PosixDraftFiles>(folder)); };
  return *this;
}

RunBuilder& RunBuilder::hostClock() {
  clock_ = [] { return std::make_unique<SystemClock>(); };
  return *this;
}

}  // namespace answerbook::testing
