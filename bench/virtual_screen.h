#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "timing.h"

namespace answerbook::bench {

// Starts `argv` with `env`, its output and errors into the file `output`
// (thrown away by default).
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& output = "/dev/null");
// Ends a process started by spawn and waits for it.
void stop(pid_t pid, int signal);

// This process's environment with `changes` (NAME=value) put in.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes);

// An X server of our own (Xvfb), and a connection to it that watches the
// top-level windows being mapped.
class VirtualScreen {
 public:
  VirtualScreen();
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  const std::string& display() const { return display_; }

  // Milliseconds from starting the program until it maps its first
  // top-level window; the program is killed then.
  double timeToFirstWindow(const std::vector<std::string>& argv, const std::vector<std::string>& env);

 private:
  bool waitForMap(pid_t child, Clock::time_point start);
  void forgetEvents();

  pid_t server_ = -1;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
};

}  // namespace answerbook::bench
