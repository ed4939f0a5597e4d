#pragma once

#include <memory>

#include "platform/draft_store.h"

namespace answerbook {

// The drafts of the host the program was built for, written away from the
// window (host/draft_writer.h): in ${XDG_STATE_HOME:-$HOME/.local/state}/
// answerbook on Linux (posix_draft_files.h), in %LOCALAPPDATA%\answerbook
// on Windows (win32_draft_files.h). The build links exactly one of the two.
std::unique_ptr<DraftStore> makeHostDraftStore();

}  // namespace answerbook
