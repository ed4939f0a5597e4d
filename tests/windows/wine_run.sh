#!/usr/bin/env bash
# Runs the Windows test programs of the cross build under Wine: in a Wine
# prefix of the build's own, with no display, each bounded in time.
#
#   wine_run.sh start PREFIX                   makes the prefix, once (again
#       when it has no home folder of its own, as the build's made before)
#   wine_run.sh start-window PREFIX            the same for the native window's
#       tests, whose windows Wine draws with their frame and gives the
#       keyboard itself, as no window manager runs on their displays
#   wine_run.sh run PREFIX PROGRAM.exe [ARG...]
#   wine_run.sh run-small-disk PREFIX PROGRAM.exe [ARG...]
#       the same, with a small disk of its own as drive q: (mounting it
#       needs root; elsewhere the test that fills it skips and says why)
#   wine_run.sh stop PREFIX                    ends what Wine left running
set -euo pipefail

action=${1:?action}
prefix=${2:?Wine prefix}
shift 2

# $wine, $wineserver and the prefix's environment.
source "$(dirname "$0")/wine_env.sh"
# Console programs only: Wine needs no display for them.
unset DISPLAY WAYLAND_DISPLAY
limit=${ANSWERBOOK_WINE_TIMEOUT:-240}

run() {
  local status=0
  timeout --kill-after=10 "$limit" "$wine" "$@" || status=$?
  [ "$status" -eq 124 ] && echo "wine_run: $1 did not end within $limit seconds" >&2
  return "$status"
}

make_prefix() {
  rm -rf "$prefix"
  mkdir -p "$prefix" "$HOME"
  timeout --kill-after=10 "$limit" "$wine" wineboot --init
  "$@"
  timeout --kill-after=10 "$limit" "$wineserver" --wait
  touch "$prefix/.ready"
}

case $action in
  start)
    [ -f "$prefix/.ready" ] && [ -d "$HOME" ] || make_prefix true
    ;;
  start-window)
    [ -f "$prefix/.ready" ] && [ -d "$HOME" ] || make_prefix timeout --kill-after=10 "$limit" "$wine" reg add \
      'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    ;;
  run)
    run "$@"
    ;;
  run-small-disk)
    disk=$prefix.small-disk
    mkdir -p "$disk"
    if mountpoint -q "$disk" || mount -t tmpfs -o size=64k answerbook-small-disk "$disk" 2>/dev/null; then
      trap 'rm -f "$prefix/dosdevices/q:"; umount "$disk" 2>/dev/null || true' EXIT
      ln -sfn "$disk" "$prefix/dosdevices/q:"
      export ANSWERBOOK_SMALL_DISK_FOLDER='q:'
    else
      echo "wine_run: cannot mount a small disk here (that needs root)" >&2
    fi
    run "$@"
    ;;
  stop)
    stop_wine
    ;;
  *)
    echo "wine_run: unknown action $action" >&2
    exit 2
    ;;
esac
