# Sourced by the scripts that drive the built program in a real window: a
# display of the test's own, and waiting for conditions instead of guessing
# how long things take. The sourcing script gives $tmp (its own folder) and
# fail(), and ends $xvfb_pid when it ends.

# Polls until a command succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "gave up waiting for $what"
    sleep 0.05
  done
}

# Starts an Xvfb on a free display, its output in $tmp/xvfb.log, and points
# DISPLAY at it once it takes clients. -noreset: by default the server resets
# whenever its last client leaves, and a client that connects during the
# reset (the program, while xdotool comes and goes) is turned away.
start_own_display() {
  exec {display_fd}>"$tmp/display"
  Xvfb -displayfd "$display_fd" -noreset -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {display_fd}>&-
  wait_for 20 "Xvfb" test -s "$tmp/display"
  export DISPLAY=:$(tr -d '[:space:]' <"$tmp/display")
  wait_for 20 "the display to take clients" xdpyinfo
}
