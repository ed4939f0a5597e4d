#!/usr/bin/env bash
# answerbook.exe, the program with its native Windows window, under Wine in
# an Xvfb of its own, driven only as a student would drive it: typing into
# the start-up boxes, clicking buttons at their places in the window, typing
# and pasting into the answer box. The program's own paths are used as they
# are: c:\zelmwork on the Wine prefix's drive c:, and drive i: a folder of
# the test's own, which has no LAN folder in it.
#
#   native_walk.sh PREFIX PROGRAM.exe WINDOW_PLACES.exe SOURCE_DIR CASE
#
# WINDOW_PLACES.exe tells where the running window has each control, and
# reads the text of a message box (tests/windows/window_places.cpp).
#
# CASE "walk": the whole exam, the same steps as the walk of the Qt window,
# and its record files compared with the same expected files.
# CASE "pasted-symbols": a name outside the code page, and the symbols of a
# web page with control characters among them, pasted through the X
# clipboard, which Wine's clipboard takes.
# CASE "lan-folder-missing": a LAN user whose LAN folder is not there: the
# general message with 76, and the window opens all the same.
# CASE "send-file-link": the send file becomes a link to /dev/full, which
# the file layer refuses: the message with 75 naming the file, the answer
# stays in its box, nothing lands in the master file, and once the file is
# back the same click records the entry once in each file.
# CASE "circles": "pend exp" draws circles in picture 1, seen in a
# screenshot; picture 2 stays white, also after "copy picture".
# CASE "draft-kill": a long answer is typed, and the program (Wine's process
# of it) is killed two seconds after the last key. Started again with the
# same name, it says in a message when the answer was typed and which line
# it answered, the answer box holds all of it but at most the last two
# seconds of typing (both kept as windows-draft-restored-*.png in the
# working directory), "Enter Response" records it once, and no draft is
# left after "quit program".
# CASE "draft-quit": "quit program" with an answer in the box, its draft
# on the disk: the draft goes with it.
# CASE "draft-session-end": the Windows session ends (wineboot
# --end-session) while an answer is in the box: the program ends, its draft
# stays and is back at the next start; "clear box" takes it away.
#
# The drafts are where the program keeps them, %LOCALAPPDATA%\answerbook in
# the prefix; every case starts and ends without that folder.
#
# A failing case leaves a screenshot, windows-CASE-failure.png, in the
# working directory (the build folder).
set -euo pipefail

prefix=$1
program=$2
places_tool=$3
source_dir=$4
case_name=$5
expected=$source_dir/tests/e2e/expected
log_dir=$PWD

tmp=$(mktemp -d /tmp/answerbook-wine-e2e-XXXXXX)
xvfb_pid=""
app_pid=""
drafts=""

cleanup() {
  local status=$?
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  stop_wine
  rm -f "$prefix/dosdevices/i:"
  rm -rf "$prefix/drive_c/zelmwork"
  if [ -n "$drafts" ]; then rm -rf "$drafts"; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "FAIL ($case_name): $*" >&2
  local shot=$log_dir/windows-$case_name-failure.png
  if [ -n "${DISPLAY:-}" ] && import -window root "$shot" 2>/dev/null; then
    echo "screenshot: $shot" >&2
  fi
  if [ -s "$tmp/app.log" ]; then
    echo "--- the program's output:" >&2
    cat "$tmp/app.log" >&2
  fi
  exit 1
}

# $wine and stop_wine; wait_for and start_own_display; the exam's steps and
# the reading of the record files.
source "$source_dir/tests/windows/wine_env.sh"
source "$source_dir/tests/support/own_display.sh"
source "$source_dir/tests/support/exam_steps.sh"

start_own_display
stop_wine

work=$prefix/drive_c/zelmwork
rm -rf "$work"
# Drive i: is a folder of the test's own, without the LAN folder in it.
mkdir "$tmp/lan"
ln -sfn "$tmp/lan" "$prefix/dosdevices/i:"

student="Ada Lovelace Byron"
name_part=Ada_Lovelace_Byron
if [ "$case_name" = pasted-symbols ]; then
  student="Łukasz Dvořák"
  name_part=Lukasz_Dvorák
fi
master=$work/masterFile_$name_part.txt
notes=$work/notes_$name_part.txt

# The program's drafts: %LOCALAPPDATA%\answerbook, as this prefix has it.
local_app_data=$("$wine" cmd /c echo '%LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
case $local_app_data in
  [A-Za-z]:\\*) ;;
  *) fail "no LOCALAPPDATA in the prefix: $local_app_data" ;;
esac
drafts=$("$wine" winepath -u "$local_app_data\\answerbook" 2>/dev/null | tr -d '\r')
case $drafts in
  "$prefix"/*) ;;
  *)
    found=$drafts
    drafts=""
    fail "the drafts' folder is not in the prefix: $found"
    ;;
esac
rm -rf "$drafts"
# Whether the drafts' folder holds no file (a draft or one written aside).
no_draft_left() { [ -z "$(find "$drafts" -type f 2>/dev/null)" ]; }

# --- the program -------------------------------------------------------------
start_program() {
  "$wine" "$program" >>"$tmp/app.log" 2>&1 &
  app_pid=$!
}
start_program

running() { kill -0 "$app_pid" 2>/dev/null; }
places() { "$wine" "$places_tool" "$@" 2>>"$tmp/places.log"; }

# Waits for a new box (the boxes carry the program's name as their title)
# and rests the pointer on it: with no window manager, the keys go to the
# window under the pointer.
last_box=""
next_box() {
  local box=""
  local deadline=$((SECONDS + 30))
  while :; do
    running || fail "the program ended while a box was awaited"
    box=$(visible '^answerbook$')
    [ -n "$box" ] && [ "$box" != "$last_box" ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "gave up waiting for a box"
    sleep 0.05
  done
  last_box=$box
  xdotool mousemove --window "$box" 5 5
}

# The text of the message box on the screen, as the program shows it, its
# line breaks as newlines.
message_text() { places message | tr -d '\r'; }

# Where the window has each control, in screen pixels: name, x, y, width, height.
read_layout() { places layout >"$tmp/layout" || fail "the window's layout could not be read: $(cat "$tmp/places.log")"; }

centre_of() {
  local name x y width height
  while IFS=$'\t' read -r name x y width height; do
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
  xdotool mousemove "$x" "$y" click 1
}


# The message about the answer given back, checked and closed; the window
# then open, its layout read, and $restored what its answer box holds.
restored_answer() {
  check_restored_message "$(message_text)"
  xdotool key Return
  wait_for 20 "the message box to close" gone '^answerbook$'
  wait_for 30 "the main window" shown '^Form1$'
  read_layout
  restored=$(places text txt_answer | tr -d '\r')
}


# --- the four start-up boxes ----------------------------------------------------
if [ "$case_name" = lan-folder-missing ]; then answer_box 2; else answer_box 1; fi
if [ "$case_name" = pasted-symbols ]; then
  next_box
  copy "$student"
  xdotool key ctrl+v Return
else
  answer_box "$student"
fi
answer_box ALB
answer_box 1

if [ "$case_name" = lan-folder-missing ]; then
  next_box
  shown=$(message_text)
  [ "$shown" = "${general_message}76" ] || fail "the message was: $shown"
  xdotool key Return
fi

wait_for 30 "the main window" shown '^Form1$'
read_layout

case $case_name in
  walk)
    walk_whole_exam "$notes"
    the_program_ends
    check_whole_exam "$work" "$expected"
    echo "ok: the whole exam is in the record files, as in the Qt window"
    ;;
  pasted-symbols)
    click cmdNextQuestion
    click txt_answer
    [ -f "$master" ] || fail "no master record file $(basename "$master") but: $(ls "$work")"
    # Windows' clipboard text ends at a NUL, which no record carries anyway:
    # the rest of the paste goes without it.
    pasted_symbols | tr -d '\000' >"$tmp/pasted"
    xclip -selection clipboard -in <"$tmp/pasted" >/dev/null 2>&1
    xdotool key ctrl+v
    record cmd_enter_response
    click cmd_quit
    the_program_ends
    send_files=("$work"/send_*"$name_part".txt)
    [ -f "${send_files[0]}" ] || fail "no send record file: $(ls "$work")"
    check_pasted_symbols "$master" "${send_files[0]}"
    echo "ok: the name and the pasted symbols are in the record files as converted"
    ;;
  lan-folder-missing)
    [ -z "$(find "$tmp/lan" -mindepth 1)" ] || fail "the program made something on drive i:"
    click cmd_quit
    the_program_ends
    echo "ok: a missing LAN folder gave the message with 76, and the window opened"
    ;;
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
    shown=$(message_text)
    [ "$shown" = "$(refusal_message "c:\\zelmwork\\$(basename "$send")")" ] || fail "the message was: $shown"
    xdotool key Return
    wait_for 20 "the message box to close" gone '^answerbook$'
    cmp -s "$master" "$tmp/master.before" || fail "the master file kept the refused entry"
    [ "$(readlink "$send")" = /dev/full ] || fail "the link was replaced"
    rm "$send"
    mv "$tmp/send.aside" "$send"
    # The answer is still in the box: the same click records it now.
    record cmd_enter_response
    click cmd_quit
    the_program_ends
    same_as "$master" "$expected/send-file-link/masterFile.txt"
    same_as "$send" "$expected/send-file-link/send.txt"
    echo "ok: a send file that is a link was refused by name, nothing was written, and the retry recorded once"
    ;;
  circles)
    # The pixels of a box's inner area in a screenshot, black ones counted.
    black_in() {
      local name x y width height
      while IFS=$'\t' read -r name x y width height; do
        [ "$name" = "$1" ] || continue
        convert "$tmp/shot.png" -crop "$((width - 4))x$((height - 4))+$((x + 2))+$((y + 2))" +repage \
          -fill white +opaque black -format '%[fx:round(w*h*(1-mean))]' info:
        return
      done <"$tmp/layout"
      fail "no control $1"
    }
    click cmd_pend_exp
    sleep 1
    click cmd_copy_picture
    sleep 0.5
    import -window root "$tmp/shot.png"
    drawn=$(black_in Picture1)
    [ "$drawn" -gt 200 ] || fail "picture 1 shows $drawn black pixels, no circles"
    [ "$(black_in Picture2)" -eq 0 ] || fail "picture 2 is not white"
    click cmd_quit
    the_program_ends
    echo "ok: picture 1 shows circles ($drawn black pixels), picture 2 stays white"
    ;;
  draft-quit)
    click cmdNextQuestion
    type_answer "an answer I leave behind"
    wait_for 20 "the draft on the disk" test -s "$drafts/draft_$name_part.txt"
    click cmd_quit
    the_program_ends
    no_draft_left || fail "quit program left a draft: $(find "$drafts" -type f)"
    echo "ok: quit program took the draft away"
    ;;
  draft-kill)
    click cmdNextQuestion
    type_long_answer_and_kill
    [ -s "$drafts/draft_$name_part.txt" ] || fail "no draft after the kill: $(find "$drafts" 2>/dev/null)"
    wait_for 20 "the killed program's window to go" gone '^Form1$'
    recorded_before=$(LC_ALL=C grep -c '^RESPONSE -->  ' "$master" || true)

    # Started again: the same student, after the four boxes and the header block.
    start_again_as_the_student
    import -window root "$log_dir/windows-draft-restored-message.png" 2>/dev/null || true
    restored_answer
    # Once the window has drawn itself, as the student sees it.
    sleep 1
    import -window root "$log_dir/windows-draft-restored-window.png" 2>/dev/null || true
    record_restored_once_and_quit "$restored" "$recorded_before"
    ;;
  draft-session-end)
    click cmdNextQuestion
    type_answer "an answer the end of the session leaves"
    wait_for 20 "the draft on the disk" test -s "$drafts/draft_$name_part.txt"
    "$wine" wineboot --end-session >>"$tmp/app.log" 2>&1 || fail "the session did not end"
    the_program_ends
    [ -s "$drafts/draft_$name_part.txt" ] || fail "the end of the session took the draft away"

    start_again_as_the_student
    restored_answer
    [ "$restored" = "an answer the end of the session leaves" ] || fail "the answer box holds: $restored"
    click cmd_clear_answer_box
    wait_for 20 "the draft to go" no_draft_left
    click cmd_quit
    the_program_ends
    echo "ok: the end of the session left the draft, it was back at the next start, and clear box took it away"
    ;;
  *) fail "no such case" ;;
esac
