#!/usr/bin/env bash
# The built program as a screen reader meets it: a display, a D-Bus session
# and an accessibility bus of the test's own, and screen_reader.py reading
# the program through AT-SPI while it presses keys as a student would.
#
#   screen_reader.sh PROGRAM
#
# Everything it starts it ends again, also when it is stopped from outside.
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own Python, which holds the pyatspi package.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

tmp=$(mktemp -d /tmp/answerbook-a11y-XXXXXX)
xvfb_pid=""
session_pid=""
launcher_pid=""
helpers=()

# The processes below a process, deepest last: the accessibility bus that
# the launcher started, and the registry that bus started in turn.
descendants() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null || true); do
    echo "$child"
    descendants "$child"
  done
}

# The processes named NAME that carry the test's runtime folder in their
# environment: the registry that the accessibility bus starts leaves its
# parent at once, so that it is not found below the launcher.
ours() {
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(cat "$proc/comm" 2>/dev/null)" = "$1" ] || continue
    grep -qsaF "XDG_RUNTIME_DIR=$tmp/runtime" "$proc/environ" && echo "${proc#/proc/}"
  done
}

cleanup() {
  local status=$?
  for pid in $(ours at-spi2-registr); do kill "$pid" 2>/dev/null || true; done
  if [ -n "$launcher_pid" ]; then
    # Deepest first, so that each is ended while its parent still waits for it.
    mapfile -t helpers < <(descendants "$launcher_pid")
    for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do kill "${helpers[i]}" 2>/dev/null || true; done
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  if [ -n "$session_pid" ]; then kill "$session_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "FAIL: $*" >&2
  for log in xvfb launcher; do
    if [ -s "$tmp/$log.log" ]; then
      echo "--- $log:" >&2
      cat "$tmp/$log.log" >&2
    fi
  done
  exit 1
}

# wait_for and start_own_display.
source "$here/../support/own_display.sh"

for tool in "$python" "$launcher" dbus-launch dbus-send Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

# The accessibility bus puts its socket under the runtime folder.
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime

# --- a display ----------------------------------------------------------------
start_own_display

# --- a D-Bus session and its accessibility bus ----------------------------------
# dbus-launch notes the bus of the display under $HOME/.dbus: here in the
# test's own folder, which goes with it.
eval "$(HOME=$tmp dbus-launch --sh-syntax)"
session_pid=$DBUS_SESSION_BUS_PID
[ -n "$session_pid" ] || fail "dbus-launch started no session bus"
"$launcher" --launch-immediately >"$tmp/launcher.log" 2>&1 &
launcher_pid=$!
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
wait_for 20 "the accessibility bus" owned

# --- the program, read through AT-SPI -------------------------------------------
mkdir "$tmp/drives"
ANSWERBOOK_DRIVES=$tmp/drives XDG_STATE_HOME=$tmp/state QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
  "$python" "$here/screen_reader.py" "$program" "$tmp/drives" || fail "the program did not read as it should"
