#include "window/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace answerbook {
namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The session bus that D-Bus finds without starting one: the one named in
// the environment, or the user's bus in the runtime folder.
bool hasSessionBus() {
  if (isSet("DBUS_SESSION_BUS_ADDRESS")) return true;
  if (!isSet("XDG_RUNTIME_DIR")) return false;
  struct stat bus {};
  const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
  return ::stat(path.c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

}  // namespace

void avoidStartingASessionBus() {
  // Only on an X display does D-Bus start a bus of its own.
  if (hasSessionBus() || !isSet("DISPLAY")) return;
  // No address D-Bus knows: Qt connects to no session bus and starts none.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace answerbook
