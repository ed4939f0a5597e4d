/*
 * Runs programs on a private Xvfb server and times each one until it maps its first top-level
 * window. The constructor starts Xvfb, learns its display number through a pipe, connects over XCB
 * and listens for substructure events on the root window. Each timeToFirstWindow drops stale
 * events, spawns the program, polls for a MapNotify and then kills the program. The destructor
 * disconnects before it terminates the server.
 */
#include "virtual_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace answerbook::bench {
namespace {

// One limit, 20 s, covers both Xvfb reporting its display and a program mapping its window.
constexpr int kTimeoutMs = 20000;

}  // namespace

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output) {
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The file is opened on fd 1 first and then copied to fd 2, so output and errors share one file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // posix_spawnp searches PATH, so a bare name such as Xvfb works; envp replaces the child's
  // environment entirely.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  return pid;
}

void stop(pid_t pid, int signal) {
  ::kill(pid, signal);
  ::waitpid(pid, nullptr, 0);
}

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // WAYLAND_DISPLAY is always dropped, as is any name that `changes` sets, and the changes are
    // appended at the end. For example, {"DISPLAY=:5"} keeps every entry except DISPLAY and
    // WAYLAND_DISPLAY, then adds DISPLAY=:5.
    bool changed = name == "WAYLAND_DISPLAY";
    for (const std::string& c : changes) changed = changed || c.substr(0, c.find('=')) == name;
    if (!changed) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  return env;
}

VirtualScreen::VirtualScreen() {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Xvfb writes the number of the display it chose once it takes clients.
  // -noreset: a program that connects while the server resets is turned away.
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                  environmentWith({}));
  ::close(fds[1]);
  // Reads characters until a newline, end of file, a failed read or 20 s without data. The write
  // end was closed just before, so end of file arrives when Xvfb exits.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  while (::poll(&p, 1, kTimeoutMs) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) {
    stop(server_, SIGTERM);
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = ":" + number;

  connection_ = xcb_connect(display_.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) {
    stop(server_, SIGTERM);
    throw std::runtime_error("cannot reach Xvfb on " + display_);
  }
  // Only the first screen's root is watched; SubstructureNotify on it reports a MapNotify for each
  // top-level window that is mapped.
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection_);
}

VirtualScreen::~VirtualScreen() {
  xcb_disconnect(connection_);
  // Asked to end, Xvfb takes its lock file and socket with it.
  stop(server_, SIGTERM);
}

double VirtualScreen::timeToFirstWindow(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  // Events left by the previous program are dropped before the clock starts, so an earlier map
  // cannot end this wait.
  forgetEvents();
  const auto start = Clock::now();
  const pid_t child = spawn(argv, env);
  const bool mapped = waitForMap(child, start);
  const double ms = millisecondsSince(start);
  stop(child, SIGKILL);
  if (!mapped) throw std::runtime_error(argv.back() + " showed no window");
  return ms;
}

bool VirtualScreen::waitForMap(pid_t child, Clock::time_point start) {
  pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
  while (millisecondsSince(start) < kTimeoutMs) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      // The top bit of response_type marks events sent with SendEvent and is masked off.
      // Override-redirect windows, which bypass the window manager, are not counted.
      const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                       !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
      std::free(event);
      if (map) return true;
    }
    // A program that exits before mapping a window ends the wait at once instead of after the
    // timeout.
    if (::waitpid(child, nullptr, WNOHANG) == child) return false;
    ::poll(&p, 1, 50);
  }
  return false;
}

// Lets the server finish with the last program and drops its events.
void VirtualScreen::forgetEvents() {
  // The GetInputFocus round trip makes the server handle all earlier requests and deliver their
  // events before the queue is emptied.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

}  // namespace answerbook::bench
