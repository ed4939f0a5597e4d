#pragma once

#include <functional>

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

}  // namespace answerbook
