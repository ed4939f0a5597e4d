#!/usr/bin/env bash
# The built program in a real window under Xvfb, driven only as a student
# would drive it: typing into the start-up boxes, clicking buttons at their
# places in the window, typing into the answer box. The record files it
# leaves are then compared with what the instructor must find in them.
#
#   exam_walk.sh PROGRAM LAYOUT SOURCE_DIR CASE [X_SELECTION [REPORT]]
#
# LAYOUT is the program's window_layout: it prints where the window puts
# each control, and the clicks go there.
#
# CASE "walk": the whole exam (six responses, a note, a line passed over
# without recording, "display notes", "display everything", "quit program").
# CASE "invalid-assignment": an assignment the program does not hold ends it
# and leaves no file.
# CASE "pasted-symbols": a student with letters the code page lacks in the
# name pastes symbols the code page lacks, and NUL, escape and C1 control
# characters, into the answer box; the files carry the name and the answer
# as the program converts them, without a control character.
# CASE "send-file-link": the send file becomes a link to /dev/full after the
# start; Enter Response shows the general message with 75 and the sentence
# that names the send file (copied from the box with Ctrl+C and read back
# with X_SELECTION), nothing is written anywhere and the answer stays, and
# once the send file is back the same click records the entry once in each
# file.
# CASE "lan-hostile": a LAN student whose LAN folder (a link to a share, as
# on a real machine) holds a named pipe for the master and notes files and
# a link to a classmate's file for the send file, as another student could
# make them. The start, Enter Response and display notes each show the
# message with 75 naming the file, and never hang; nothing reaches the
# classmate's file; once the files are sound the entry is recorded, after
# the header block that the start could not write.
# CASE "torn-master": a master file that ends inside a line gets the run's
# header block on lines of its own, after the untouched torn bytes.
# CASE "draft-kill": a long answer is typed, and the program is killed
# (SIGKILL) two seconds after the last key. Started again with the same
# name, it says so in a message, and the answer box holds all of the answer
# (both kept as draft-restored-*.png in the working directory) but at most
# the last two seconds of typing; "Enter Response" records it once, and no
# draft is left after "quit program".
# CASE "draft-quit": "quit program" with an answer in the box, its draft
# on the disk: the draft goes with it.
#
# Every case keeps the program's state (its drafts) in a folder of its own,
# and the walk ends with none left.
#
# In CASE "walk", REPORT (answerbook-report) then reads the files as the
# instructor would: it prints the class, writes the CSV and the page, and
# finds nothing.
#
# A failing case leaves a screenshot in the working directory.
set -euo pipefail

program=$1
layout_tool=$2
source_dir=$3
case_name=$4
x_selection=${5:-}
report=${6:-}
expected=$source_dir/tests/e2e/expected
log_dir=$PWD

tmp=$(mktemp -d /tmp/answerbook-e2e-XXXXXX)
drives=$tmp/drives
# The drafts of the answer being typed, as ${XDG_STATE_HOME}/answerbook.
export XDG_STATE_HOME=$tmp/state
xvfb_pid=""
app_pid=""

cleanup() {
  local status=$?
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  # Whatever the program started and left running.
  local proc
  for proc in /proc/[0-9]*; do
    grep -qsaF "ANSWERBOOK_DRIVES=$drives" "$proc/environ" && kill "${proc#/proc/}" 2>/dev/null
  done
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

# The test's own Qt tools on the display: without a session bus, which
# D-Bus would start for them and note in the home folder.
tool_env=(env XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:)

# The window's controls as the program lays them out on this display: name,
# x, y, width, height in pixels, what an error of a click does, text.
"${tool_env[@]}" "$layout_tool" >"$tmp/layout" 2>"$tmp/layout.log" ||
  fail "the window's layout could not be printed: $(cat "$tmp/layout.log")"

student="Ada Lovelace Byron"
name_part=Ada_Lovelace_Byron
if [ "$case_name" = pasted-symbols ]; then
  student="Łukasz Dvořák"
  name_part=Lukasz_Dvorák
fi
work=$drives/c/zelmwork
program_work='c:\zelmwork'
if [ "$case_name" = lan-hostile ]; then
  work="$drives/i/bkp_000416/My Documents/distance students/interactive problems/lb1"
  program_work='i:\bkp_000416\My Documents\distance students\interactive problems\lb1'
fi
master=$work/masterFile_$name_part.txt
notes=$work/notes_$name_part.txt

# What another student can leave in the shared LAN folder: named pipes for
# the master and notes files, and for the send file (today's, and
# tomorrow's should the start fall on midnight) a link to a file of theirs.
classmate=$tmp/classmate.txt
if [ "$case_name" = lan-hostile ]; then
  mkdir -p "$tmp/share/My Documents/distance students/interactive problems/lb1" "$drives/i"
  ln -s "$tmp/share" "$drives/i/bkp_000416"
  printf 'the classmate'"'"'s own record\r\n' >"$classmate"
  mkfifo "$master" "$notes"
  for day in "$(date +%m%d)" "$(date -d tomorrow +%m%d)"; do ln -s "$classmate" "$work/send_${day}$name_part.txt"; done
fi

# What a crash left of an earlier run: its last line cut short.
torn=$'......!!!!!!!!...................................\r\nAnswer to problem 1, ha'
if [ "$case_name" = torn-master ]; then
  mkdir -p "$work"
  printf '%s' "$torn" >"$master"
fi

# --- the program -------------------------------------------------------------
# As outside a desktop session: no session bus, a home folder of the test's
# own, where D-Bus would note a bus it started.
mkdir -p "$tmp/home"
start_program() {
  env -u DBUS_SESSION_BUS_ADDRESS HOME="$tmp/home" ANSWERBOOK_DRIVES="$drives" XDG_RUNTIME_DIR="$tmp/runtime" \
    QT_QPA_PLATFORM=xcb "$program" >>"$tmp/app.log" 2>&1 &
  app_pid=$!
}
start_program

# The program has ended and left nothing running: no process that carries
# its environment (a session bus that D-Bus started on the display would),
# and no bus noted in the home folder.
ended_leaving_nothing() {
  the_program_ends
  local proc left=()
  for proc in /proc/[0-9]*; do
    grep -qsaF "ANSWERBOOK_DRIVES=$drives" "$proc/environ" && left+=("$(tr '\0' ' ' <"$proc/cmdline")")
  done
  [ ${#left[@]} -eq 0 ] || fail "processes of the program outlived it: ${left[*]}"
  [ -z "$(ls -A "$tmp/home")" ] || fail "the program left in the home folder: $(find "$tmp/home" -mindepth 1)"
}

running() { kill -0 "$app_pid" 2>/dev/null; }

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

# The whole text of the message box last found by next_box, selected as a
# student copying it would: a triple click on its first line that selects
# that paragraph, held and dragged to the foot of the box, which selects
# every paragraph; read back from the display's primary selection.
whole_message() {
  [ -n "$x_selection" ] || fail "no program given to read a selection with"
  local height
  height=$(xdotool getwindowgeometry --shell "$last_box" | sed -n 's/^HEIGHT=//p')
  xdotool mousemove --window "$last_box" 40 20 click --repeat 2 --delay 80 1 sleep 0.08 mousedown 1 \
    mousemove --window "$last_box" 40 $((height / 2)) sleep 0.08 mousemove --window "$last_box" 40 $((height - 4)) \
    sleep 0.08 mouseup 1
  read_selection "the message box"
}

# The display's primary selection, once something is selected.
read_selection() {
  local text=""
  local deadline=$((SECONDS + 20))
  until text=$("${tool_env[@]}" "$x_selection" 2>/dev/null) && [ -n "$text" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "could not read $1"
    sleep 0.05
  done
  printf '%s' "$text"
}

# Closes the message box last found by next_box.
close_message() {
  xdotool key Return
  wait_for 20 "the message box to close" gone '^answerbook$'
}

# --- the four start-up boxes ----------------------------------------------------

if [ "$case_name" = lan-hostile ]; then answer_box 2; else answer_box 1; fi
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
    ended_leaving_nothing
    [ -z "$(find "$drives" -type f)" ] || fail "files were left behind: $(find "$drives" -type f)"
    echo "ok: an invalid assignment ended the program and left no file"
    exit 0
    ;;
  walk | pasted-symbols | send-file-link | torn-master | lan-hostile | draft-*) answer_box 1 ;;
  *) fail "no such case" ;;
esac

if [ "$case_name" = lan-hostile ]; then
  # The header block cannot be written: the master file is a pipe.
  next_box
  shown=$(whole_message)
  [ "$shown" = "$(refusal_message "$program_work\\masterFile_$name_part.txt")" ] || fail "at the start: $shown"
  close_message
fi

wait_for 20 "the main window" shown '^Form1$'
window=$(visible '^Form1$')

if [ "$case_name" = pasted-symbols ]; then
  click cmdNextQuestion
  click txt_answer
  [ -f "$master" ] || fail "no master record file $(basename "$master") but: $(ls "$work")"
  pasted_symbols >"$tmp/pasted"
  xclip -selection clipboard -in <"$tmp/pasted" >/dev/null 2>&1
  xdotool key ctrl+v
  record cmd_enter_response
  click cmd_quit
  ended_leaving_nothing

  send_files=("$work"/send_*"$name_part".txt)
  [ -f "${send_files[0]}" ] || fail "no send record file: $(ls "$work")"
  check_pasted_symbols "$master" "${send_files[0]}"
  echo "ok: the name and the pasted symbols are in the record files as converted"
  exit 0
fi

draft=$XDG_STATE_HOME/answerbook/draft_$name_part.txt
# Whether the state folder holds no file (a draft or one written aside).
no_draft_left() { [ -z "$(find "$XDG_STATE_HOME" -type f 2>/dev/null)" ]; }

if [ "$case_name" = draft-quit ]; then
  click cmdNextQuestion
  type_answer "an answer I leave behind"
  wait_for 20 "the draft on the disk" test -s "$draft"
  click cmd_quit
  the_program_ends
  no_draft_left || fail "quit program left a draft: $(find "$XDG_STATE_HOME" -type f)"
  echo "ok: quit program took the draft away"
  exit 0
fi

if [ "$case_name" = draft-kill ]; then
  click cmdNextQuestion
  type_long_answer_and_kill
  [ -s "$draft" ] || fail "no draft after the kill: $(find "$XDG_STATE_HOME" 2>/dev/null)"
  recorded_before=$(LC_ALL=C grep -c '^RESPONSE -->  ' "$master" || true)

  # Started again: the same student, after the four boxes and the header block.
  start_again_as_the_student
  import -window root "$log_dir/draft-restored-message.png" 2>/dev/null || true
  check_restored_message "$(whole_message)"
  close_message
  wait_for 20 "the main window" shown '^Form1$'
  window=$(visible '^Form1$')
  import -window root "$log_dir/draft-restored-window.png" 2>/dev/null || true

  # What the answer box holds, selected as a student would select it.
  click txt_answer
  xdotool key ctrl+a
  restored=$(read_selection "the answer box")
  record_restored_once_and_quit "$restored" "$recorded_before"
  exit 0
fi

case $case_name in
  send-file-link)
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
    shown=$(whole_message)
    [ "$shown" = "$(refusal_message "$program_work\\$(basename "$send")")" ] || fail "the message was: $shown"
    close_message
    cmp -s "$master" "$tmp/master.before" || fail "the master file kept the refused entry"
    [ "$(readlink "$send")" = /dev/full ] || fail "the link was replaced"
    rm "$send"
    mv "$tmp/send.aside" "$send"
    # The answer is still in the box: the same click records it now.
    record cmd_enter_response
    click cmd_quit
    ended_leaving_nothing
    same_as "$master" "$expected/send-file-link/masterFile.txt"
    same_as "$send" "$expected/send-file-link/send.txt"
    echo "ok: a send file that is a link was refused by name, nothing was written, and the retry recorded once"
    exit 0
    ;;
  lan-hostile)
    send="$work/send_$(date +%m%d)$name_part.txt"
    [ -L "$send" ] || send="$work/send_$(date -d tomorrow +%m%d)$name_part.txt"
    program_master="$program_work\\masterFile_$name_part.txt"
    click cmdNextQuestion
    type_answer "Answer to problem 1"
    # The master file is still a pipe: refused at once, by name.
    click cmd_enter_response
    next_box
    shown=$(whole_message)
    [ "$shown" = "$(refusal_message "$program_master")" ] || fail "Enter Response, a pipe: $shown"
    close_message
    # So is the notes file.
    click cmd_display_note_file
    next_box
    shown=$(whole_message)
    [ "$shown" = "$(refusal_message "$program_work\\notes_$name_part.txt")" ] || fail "display notes: $shown"
    close_message
    # The pipe is gone; the send file is still a link to the classmate's file.
    rm "$master"
    click cmd_enter_response
    next_box
    shown=$(whole_message)
    [ "$shown" = "$(refusal_message "$program_work\\$(basename "$send")")" ] || fail "Enter Response, a link: $shown"
    close_message
    [ ! -s "$master" ] || fail "the master file took the refused entry"
    # Once the send file is sound too, the answer still in the box is
    # recorded, after the run's header block.
    rm "$send"
    record cmd_enter_response
    click cmd_quit
    ended_leaving_nothing
    [ "$(cat "$classmate")" = $'the classmate\'s own record\r' ] || fail "the classmate's file changed"
    [ -p "$notes" ] || fail "the notes pipe was replaced"
    same_as "$master" "$expected/send-file-link/masterFile.txt"
    same_as "$send" "$expected/send-file-link/send.txt"
    echo "ok: pipes and a link in the LAN folder were refused by name without a hang, and nothing reached them"
    exit 0
    ;;
  torn-master)
    click cmd_quit
    ended_leaving_nothing
    [ "$(head -c "${#torn}" "$master")" = "$torn" ] || fail "the torn bytes changed"
    same_as "$master" "$expected/torn-master/masterFile.txt"
    echo "ok: the header block stands on lines of its own after the torn line"
    exit 0
    ;;
esac

walk_whole_exam "$notes"
ended_leaving_nothing
check_whole_exam "$work" "$expected"
[ -z "$(find "$XDG_STATE_HOME" -type f 2>/dev/null)" ] || fail "a draft is left: $(find "$XDG_STATE_HOME" -type f)"
echo "ok: the whole exam is in the record files"

if [ -n "$report" ]; then
  status=0
  "$report" "$work" --csv "$tmp/class.csv" --html "$tmp/class.html" >"$tmp/report.txt" 2>&1 || status=$?
  cat "$tmp/report.txt"
  [ "$status" -eq 0 ] || fail "answerbook-report exited with $status on the walk's files"
  grep -qx 'Ada Lovelace Byron (ALB): 3 files, 1 run, 7 entries, whole and consistent' "$tmp/report.txt" ||
    fail "answerbook-report did not print the student"
  [ "$(grep -c '^"Ada Lovelace Byron",' "$tmp/class.csv")" -eq 7 ] || fail "the CSV has not a row for each entry"
  [ "$(grep -o 'class="mark ' "$tmp/class.html" | wc -l)" -eq 7 ] || fail "the page has not a mark for each entry"
  [ "$(find "$drives" -type f | wc -l)" -eq 3 ] || fail "the report wrote into the work folder"
  echo "ok: answerbook-report read the exam's files as whole and consistent"
fi
