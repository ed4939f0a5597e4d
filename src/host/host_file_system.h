#pragma once

#include <memory>

#include "platform/file_system.h"

namespace answerbook {

// The files of the host the program was built for: under the drives folder
// on Linux (posix_file_system.h), the program's paths as they are on Windows
// (win32_file_system.h). The build links exactly one of the two.
std::unique_ptr<FileSystem> makeHostFileSystem();

}  // namespace answerbook
