#!/usr/bin/env bash
# Runs a Windows test program of the native window under Wine on an Xvfb of
# its own, in the Wine prefix made for the window's tests:
#
#   on_display.sh PREFIX SOURCE_DIR PROGRAM.exe [ARG...]
#
# The prefix's Wine is ended afterwards; the tests that use the prefix run
# one after another.
set -euo pipefail

prefix=$1
source_dir=$2
shift 2

tmp=$(mktemp -d /tmp/answerbook-wine-window-XXXXXX)
xvfb_pid=""
cleanup() {
  local status=$?
  stop_wine
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "FAIL: $*" >&2
  [ -s "$tmp/xvfb.log" ] && cat "$tmp/xvfb.log" >&2
  exit 1
}

source "$source_dir/tests/windows/wine_env.sh"
source "$source_dir/tests/support/own_display.sh"
start_own_display
stop_wine
timeout --kill-after=10 "${ANSWERBOOK_WINE_TIMEOUT:-240}" "$wine" "$@"
