#!/usr/bin/env bash
# The built program in a real window under Xvfb, driven only as a student
# would drive it: typing into the start-up boxes, clicking buttons at their
# places in the window, typing into the answer box. The record files it
# leaves are then compared with what the instructor must find in them.
#
#   exam_walk.sh PROGRAM LAYOUT SOURCE_DIR CASE [X_SELECTION]
#
# LAYOUT is the program's window_layout: it prints where the window puts
# each control, and the clicks go there.
#
# CASE "walk": the whole exam (six responses, a note, a line passed over
# without recording, "display notes", "display everything", "quit program").
# CASE "invalid-assignment": an assignment the program does not hold ends it
# and leaves no file.
# CASE "pasted-symbols": a student with letters the code page lacks in the
# name pastes symbols the code page lacks into the answer box; the files
# carry the name and the answer as the program converts them.
# CASE "send-file-full": the send file becomes a link to /dev/full after the
# start; Enter Response shows the general message with 61 (read back with
# X_SELECTION) and keeps the answer, and once the send file is back the same
# click records the entry once in each file.
# CASE "torn-master": a master file that ends inside a line gets the run's
# header block on lines of its own, after the untouched torn bytes.
#
# A failing case leaves a screenshot in the working directory.
set -euo pipefail

program=$1
layout_tool=$2
source_dir=$3
case_name=$4
x_selection=${5:-}
expected=$source_dir/tests/e2e/expected
log_dir=$PWD

tmp=$(mktemp -d /tmp/answerbook-e2e-XXXXXX)
drives=$tmp/drives
xvfb_pid=""
app_pid=""

cleanup() {
  local status=$?
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
  exit "$status"
}
trap cleanup EXIT
# A test stopped from outside still takes its display and program with it.
trap 'exit 143' TERM INT HUP

fail() {
  echo "FAIL ($case_name): $*" >&2
  local shot=$log_dir/e2e-$case_name-failure.png
  if [ -n "${DISPLAY:-}" ] && import -window root "$shot" 2>/dev/null; then
    echo "screenshot: $shot" >&2
  fi
  if [ -s "$tmp/xvfb.log" ]; then
    echo "--- the X server's output:" >&2
    cat "$tmp/xvfb.log" >&2
  fi
  if [ -s "$tmp/app.log" ]; then
    echo "--- the program's output:" >&2
    cat "$tmp/app.log" >&2
  fi
  exit 1
}

# wait_for and start_own_display; the exam's steps and the reading of the
# record files.
source "$source_dir/tests/support/own_display.sh"
source "$source_dir/tests/support/exam_steps.sh"

start_own_display
mkdir -m 700 "$tmp/runtime"

# The window's controls as the program lays them out on this display: name,
# x, y, width, height in pixels, what an error of a click does, text.
XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=xcb "$layout_tool" >"$tmp/layout" 2>"$tmp/layout.log" ||
  fail "the window's layout could not be printed: $(cat "$tmp/layout.log")"

student="Ada Lovelace Byron"
name_part=Ada_Lovelace_Byron
if [ "$case_name" = pasted-symbols ]; then
  student="Łukasz Dvořák"
  name_part=Lukasz_Dvorák
fi
work=$drives/c/zelmwork
master=$work/masterFile_$name_part.txt
notes=$work/notes_$name_part.txt

# What a crash left of an earlier run: its last line cut short.
torn=$'......!!!!!!!!...................................\r\nAnswer to problem 1, ha'
if [ "$case_name" = torn-master ]; then
  mkdir -p "$work"
  printf '%s' "$torn" >"$master"
fi

# --- the program -------------------------------------------------------------
ANSWERBOOK_DRIVES=$drives XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=xcb \
  "$program" >"$tmp/app.log" 2>&1 &
app_pid=$!

running() { kill -0 "$app_pid" 2>/dev/null; }
visible() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1; }
# For wait_for, which runs its command anew each time: whether a window of
# that title is shown, or none is.
shown() { [ -n "$(visible "$1")" ]; }
gone() { [ -z "$(visible "$1")" ]; }

# Waits for a new box (the boxes carry the program's name as their title)
# that has the keyboard focus, and prints its window.
last_box=""
next_box() {
  local box=""
  local deadline=$((SECONDS + 20))
  while :; do
    running || fail "the program ended while a box was awaited"
    box=$(visible '^answerbook$')
    if [ -n "$box" ] && [ "$box" != "$last_box" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]; then
      break
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "gave up waiting for a box"
    sleep 0.05
  done
  last_box=$box
}

answer_box() {
  next_box
  xdotool type --delay 8 -- "$1"
  xdotool key Return
}

ok_message() {
  next_box
  xdotool key Return
  wait_for 20 "the message box to close" gone '^answerbook$'
}

# The centre of a control, in pixels inside the window.
centre_of() {
  local name x y width height
  while IFS=$'\t' read -r name x y width height _; do
    if [ "$name" = "$1" ]; then
      echo "$((x + width / 2)) $((y + height / 2))"
      return
    fi
  done <"$tmp/layout"
  fail "no control $1"
}

click() {
  running || fail "the program ended before clicking $1"
  read -r x y <<<"$(centre_of "$1")"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Types into the answer box as a student does: clicks into it first. A line
# break is the Return key.
type_answer() {
  click txt_answer
  local first=1 line
  while IFS= read -r line; do
    [ "$first" -eq 1 ] || xdotool key Return
    first=0
    xdotool type --delay 8 -- "$line"
  done <<<"$1"
}

# Records what the answer box holds and waits until the click is over: the
# master record file has grown.
record() {
  local before
  before=$(size_of "$master")
  click "$1"
  wait_for 20 "the entry in the master record file" grown "$master" "$before"
}

the_program_ends() {
  local deadline=$((SECONDS + 20))
  while running; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end"
    sleep 0.05
  done
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# --- the four start-up boxes ----------------------------------------------------
# Puts a text on the clipboard, as copying it in another program does.
copy() { printf '%s' "$1" | xclip -selection clipboard -in; }

answer_box 1
if [ "$case_name" = pasted-symbols ]; then
  next_box
  copy "$student"
  xdotool key ctrl+v Return
else
  answer_box "$student"
fi
answer_box ALB

case $case_name in
  invalid-assignment)
    answer_box 7
    ok_message
    the_program_ends
    [ -z "$(find "$drives" -type f)" ] || fail "files were left behind: $(find "$drives" -type f)"
    echo "ok: an invalid assignment ended the program and left no file"
    exit 0
    ;;
  walk | pasted-symbols | send-file-full | torn-master) answer_box 1 ;;
  *) fail "no such case" ;;
esac

wait_for 20 "the main window" shown '^Form1$'
window=$(visible '^Form1$')

if [ "$case_name" = pasted-symbols ]; then
  click cmdNextQuestion
  click txt_answer
  [ -f "$master" ] || fail "no master record file $(basename "$master") but: $(ls "$work")"
  # Copied from a web page; the last line holds a no-break space.
  copy "$(pasted_symbols)"
  xdotool key ctrl+v
  record cmd_enter_response
  click cmd_quit
  the_program_ends

  send_files=("$work"/send_*"$name_part".txt)
  [ -f "${send_files[0]}" ] || fail "no send record file: $(ls "$work")"
  check_pasted_symbols "$master" "${send_files[0]}"
  echo "ok: the name and the pasted symbols are in the record files as converted"
  exit 0
fi

# The text of the message box last found by next_box: selected with a
# triple click, as a student copying it would, and read back from the
# display's primary selection.
message_text() {
  [ -n "$x_selection" ] || fail "no program given to read a selection with"
  xdotool mousemove --window "$last_box" 40 20 click --repeat 3 --delay 80 1
  local text=""
  local deadline=$((SECONDS + 20))
  until text=$(XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=xcb "$x_selection" 2>/dev/null) && [ -n "$text" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "could not read the message box"
    sleep 0.05
  done
  printf '%s' "$text"
}

case $case_name in
  send-file-full)
    send_files=("$work"/send_*Ada_Lovelace_Byron.txt)
    send=${send_files[0]}
    [ -f "$send" ] || fail "no send record file after the start"
    click cmdNextQuestion
    type_answer "Answer to problem 1"
    cp "$master" "$tmp/master.before"
    mv "$send" "$tmp/send.aside"
    ln -s /dev/full "$send"
    click cmd_enter_response
    next_box
    shown=$(message_text)
    [ "$shown" = "${general_message}61" ] || fail "the message was: $shown"
    xdotool key Return
    wait_for 20 "the message box to close" gone '^answerbook$'
    cmp -s "$master" "$tmp/master.before" || fail "the master file kept the refused entry"
    rm "$send"
    mv "$tmp/send.aside" "$send"
    # The answer is still in the box: the same click records it now.
    record cmd_enter_response
    click cmd_quit
    the_program_ends
    same_as "$master" "$expected/send-file-full/masterFile.txt"
    same_as "$send" "$expected/send-file-full/send.txt"
    echo "ok: a send file that refused the entry left it nowhere, and the retry recorded it once"
    exit 0
    ;;
  torn-master)
    click cmd_quit
    the_program_ends
    [ "$(head -c "${#torn}" "$master")" = "$torn" ] || fail "the torn bytes changed"
    same_as "$master" "$expected/torn-master/masterFile.txt"
    echo "ok: the header block stands on lines of its own after the torn line"
    exit 0
    ;;
esac

walk_whole_exam "$notes"
the_program_ends
check_whole_exam "$work" "$expected"
echo "ok: the whole exam is in the record files"
