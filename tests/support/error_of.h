#pragma once

#include <functional>
#include <string>

#include "platform/run_error.h"

namespace answerbook {

// The number of the run-time error that `action` raises; 0 when it raises none.
inline int errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

// The error that `action` raises as "number file", the file being the one it
// refused (RunError::refusedFile): "75 c:\w\m.txt" for a file that is not
// a plain file of its own, "53 " for a missing one, "0 " when it raises none.
inline std::string refusalOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& e) {
    return std::to_string(e.number()) + " " + e.refusedFile();
  }
  return "0 ";
}

}  // namespace answerbook
