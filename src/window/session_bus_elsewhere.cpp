#include "window/session_bus.h"

namespace answerbook {

// Only D-Bus on an X display starts a session bus of its own.
void avoidStartingASessionBus() {}

}  // namespace answerbook
