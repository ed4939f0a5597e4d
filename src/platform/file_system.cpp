/*
 * Turns any std::exception that FileSystem::cutOff throws into a false result.
 */
#include "platform/file_system.h"

#include <exception>

namespace answerbook {

bool cutOffQuietly(FileSystem& files, const std::string& path, std::string_view bytes) noexcept {
  try {
    return files.cutOff(path, bytes);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace answerbook
