# Sourced by the scripts that walk the built program through the exam in a
# real window, as a student would: tests/e2e/exam_walk.sh (the Qt window on
# Linux) and tests/windows/native_walk.sh (the native window under Wine).
# The sourcing script gives $tmp (its own folder), fail(), wait_for
# (tests/support/own_display.sh), $master and $app_pid (the program), and
# what finds the program's windows:
#   click NAME         a click on the control of the control table so named
#   next_box           waits for the next box the program shows, ready for keys
#   running            whether the program still runs

# The first shown window of a title (a pattern), if any. For wait_for, which
# runs its command anew each time: whether a window of that title is shown,
# or none is.
visible() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1; }
shown() { [ -n "$(visible "$1")" ]; }
gone() { [ -z "$(visible "$1")" ]; }

# Puts a text on the clipboard, as copying it in another program does.
copy() { printf '%s' "$1" | xclip -selection clipboard -in >/dev/null 2>&1; }

size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
grown() { [ "$(size_of "$1")" -gt "$2" ]; }

# Answers the next input box with TEXT and Enter.
answer_box() {
  next_box
  xdotool type --delay 8 -- "$1"
  xdotool key Return
}

# Closes the message box that comes next with Enter.
ok_message() {
  next_box
  xdotool key Return
  wait_for 20 "the message box to close" gone '^answerbook$'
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

# Waits for the program to end, with status 0.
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

# The whole exam: six responses, the second on two lines, a note before the
# third, then the closing line, which needs no answer: the student types a
# draft and moves on without recording it. The prompt text takes the
# draft's place, and the script has ended, which the program says in a
# message. The answer box then holds exactly the prompt text: Enter Response
# records nothing (a draft or an empty response would show in the files).
# Last the viewing commands and quit program. $1 is the notes file.
walk_whole_exam() {
  local notes=$1 problem before
  for problem in 1 2 3 4 5 6; do
    click cmdNextQuestion
    if [ "$problem" -eq 3 ]; then
      type_answer "Check the units in problem 3 again"
      before=$(size_of "$notes")
      record cmd_save_as_notes
      wait_for 20 "the notes file" grown "$notes" "$before"
    fi
    if [ "$problem" -eq 2 ]; then
      type_answer $'Answer to problem 2\nworked on paper, checked twice'
    else
      type_answer "Answer to problem $problem"
    fi
    record cmd_enter_response
  done
  click cmdNextQuestion
  type_answer "a draft I will not send"
  click cmdNextQuestion
  ok_message
  click cmd_enter_response
  click cmd_display_note_file
  click cmd_displayCumulativeText
  click cmd_quit
}

# The record file as the instructor reads it, with what changes from run to
# run masked: the code line, the problem order, dates and times. Every line
# must end in CR LF.
masked() {
  local file=$1
  [ -f "$file" ] || fail "no file $(basename "$file")"
  [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$(basename "$file") does not end in CR LF"
  if LC_ALL=C grep -qv $'\r$' "$file"; then fail "$(basename "$file") has a line not ended by CR LF"; fi
  LC_ALL=C sed -e 's/\r$//' "$file" |
    LC_ALL=C awk '/^Student Name:  / { held = "<code line>" }
                  NR > 1 { print held }
                  { held = $0 }
                  END { print held }' |
    LC_ALL=C sed -E -e 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/hh:mm:ss/g' \
      -e 's/[0-9]{2}-[0-9]{2}-[0-9]{4}/mm-dd-yyyy/g' \
      -e 's/is ([A-F][1-4], ){5}[A-F][1-4]\.  Copy/is <problem order>.  Copy/'
}

same_as() {
  local file=$1 want=$2
  if ! diff -u "$want" <(masked "$file") >"$tmp/diff"; then
    cat "$tmp/diff" >&2
    fail "$(basename "$file") differs from $(basename "$want")"
  fi
}

# The response of the last entry in a record file, its line ends included.
last_response() {
  LC_ALL=C awk -v closing="$(printf '%.0s.' {1..49})"$'\r' \
    '$0 == "RESPONSE -->  \r" { response = ""; on = 1; next }
     $0 == closing { on = 0 }
     on { response = response $0 "\n" }
     END { printf "%s", response }' "$1"
}

# The three record files of the whole exam against what the instructor must
# find in them, the send file named after today, and nothing else made.
# $1 the work folder, $2 the expected files' folder.
check_whole_exam() {
  local work=$1 expected=$2 send_files send orders
  send_files=("$work"/send_*Ada_Lovelace_Byron.txt)
  [ "${#send_files[@]}" -eq 1 ] && [ -f "${send_files[0]}" ] || fail "no single send record file"
  send=${send_files[0]}
  case "$(basename "$send")" in
    "send_$(date +%m%d)Ada_Lovelace_Byron.txt" | "send_$(date -d yesterday +%m%d)Ada_Lovelace_Byron.txt") ;;
    *) fail "the send record file is not named after today: $(basename "$send")" ;;
  esac
  same_as "$work/masterFile_Ada_Lovelace_Byron.txt" "$expected/masterFile.txt"
  same_as "$send" "$expected/send.txt"
  same_as "$work/notes_Ada_Lovelace_Byron.txt" "$expected/notes.txt"
  orders=$(LC_ALL=C grep -aoE 'is ([A-F][1-4], ){5}[A-F][1-4]\.' "$work"/*.txt | cut -d: -f2- | sort -u | wc -l)
  [ "$orders" -eq 1 ] || fail "the problem order changed within the run"
  [ "$(find "$work" -type f | wc -l)" -eq 3 ] || fail "other files were made: $(find "$work" -type f)"
}

# The paste of the pasted-symbols case: the symbols of the table under
# "Characters the code page lacks" copied from a web page, a line with a
# no-break space, then what no record may carry: NUL, escape sequences (ESC
# and CSI, U+009B), U+0081; NEL (U+0085) is a line break. Written to a file,
# as it holds a NUL.
pasted_symbols() {
  printf '%s\n' '− ≤ ≥ ≠ ≈' '√ ∞' 'π θ Δ' 'μ' '→ ⇒' '₂ ⅓ ′ ″' 'Ł ř á' $'a\xc2\xa0b'
  printf 'before\0after \033[1mbold\033[0m \302\2332J\302\201end\302\205next'
}
# The bytes each record file must hold for it.
recorded_symbols() {
  printf '%s\r\n' '- <= >= != ~=' 'sqrt infinity' 'pi theta Delta' $'\xb5' '-> =>' "2 1/3 ' \"" \
    $'L r \xe1' $'a\xa0b' 'beforeafter [1mbold[0m 2Jend' 'next'
}

# Both record files hold the converted name in their header and the
# converted paste as the last response.
check_pasted_symbols() {
  local master=$1 send=$2 file
  recorded_symbols >"$tmp/recorded"
  for file in "$master" "$send"; do
    last_response "$file" >"$tmp/response"
    if ! cmp -s "$tmp/recorded" "$tmp/response"; then
      echo "--- expected:" >&2; od -An -c "$tmp/recorded" >&2
      echo "--- $(basename "$file") holds:" >&2; od -An -c "$tmp/response" >&2
      fail "the response in $(basename "$file") is not the converted paste"
    fi
    LC_ALL=C grep -aq $'^Student Name:  Lukasz Dvor\xe1k\r$' "$file" ||
      fail "$(basename "$file") has no header line with the converted name"
  done
}

general_message='You have encountered an error.  If you are encountering this error repeatedly you should report the error number to the instructor and explain exactly what you were doing, keystroke by keystroke, when the error occurred.  The error is:  '

# The message for a file the program refused, the file named by its path in
# the program.
refusal_message() {
  printf '%s75\n\nThe file %s is not a plain file of its own, so nothing was read from it or written to it.' \
    "$general_message" "$1"
}

# --- the answer being typed, kept through a kill --------------------------------

# Seven lines, some 750 characters, typed as a student types them.
long_answer_lines=(
  "The slope of the line is the rise over the run: between the two points it rises 3 units while it runs 4, so the slope is 3/4."
  "I checked it by putting both points back into y = 3/4 x + 1/2, and both fit; the graph in my notebook shows the same line."
  "The units: the rise is in metres and the run in seconds, so the slope is a speed of 0.75 metres a second, which is slow."
  "Next time I will write the units down at the start."
  "A second way to see it: the line crosses the y axis at 1/2, and every 4 steps to the right it climbs 3 steps."
  "So at x = 8 it is at 6 1/2, which the table on page 12 gives too; the two ways agree, and I trust the answer."
  "What I got wrong at first: I took the run over the rise and wrote 4/3, until the units showed me the mistake."
)

# Types the long answer into the answer box, kills the program (SIGKILL)
# two seconds after the last key and waits until it is gone. Sets $typed,
# what was typed, its lines ended by newlines, and $two_seconds, how many
# characters two seconds of that typing are at the speed it went.
type_long_answer_and_kill() {
  local started last_key i
  click txt_answer
  started=$(date +%s.%N)
  for i in "${!long_answer_lines[@]}"; do
    [ "$i" -eq 0 ] || xdotool key Return
    xdotool type --delay 15 -- "${long_answer_lines[$i]}"
  done
  last_key=$(date +%s.%N)
  typed=$(printf '%s\n' "${long_answer_lines[@]}")
  two_seconds=$(awk -v n="${#typed}" -v a="$started" -v b="$last_key" 'BEGIN { printf "%d", 2 * n / (b - a) + 1 }')
  sleep 2
  kill -KILL "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Starts the program again (start_program, of the sourcing script) as the
# same home student, $student, doing assignment 1, and waits for the first
# box after the four start-up boxes.
start_again_as_the_student() {
  start_program
  answer_box 1
  answer_box "$student"
  answer_box ALB
  answer_box 1
  next_box
}

# The message at the next start, its line breaks as newlines: it says when
# the answer was typed and names the line it answered. Sets $answered.
check_restored_message() {
  local shown=$1
  case "$shown" in
    "The answer you were typing when the program last ended was kept, and it is back in the answer box.  You typed it on "[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9]" at "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]", answering the line:"*"Record it with Enter Response or Save as Notes before you click Next Question / Answer, or empty the box with clear box.") ;;
    *) fail "the message at the start was: $shown" ;;
  esac
  answered=$(printf '%s\n' "$shown" | sed -n '3p')
  [ -n "$answered" ] || fail "the message names no line: $shown"
}

# $1, what the answer box holds after the start, is what was typed but at
# most its last two seconds; Enter Response records it once in the master
# record file, which held $2 entries before, with the line $answered; no
# draft is left (no_draft_left, of the sourcing script), nor after quit
# program, which ends the program.
record_restored_once_and_quit() {
  local restored=$1 recorded_before=$2 lost
  [[ "$typed" == "$restored"* ]] || fail "the answer box holds what was not typed: $restored"
  lost=$(( ${#typed} - ${#restored} ))
  [ "$lost" -le "$two_seconds" ] ||
    fail "the answer box lost $lost characters, more than the $two_seconds of the last two seconds: $restored"
  record cmd_enter_response
  [ "$(LC_ALL=C grep -c '^RESPONSE -->  ' "$master")" -eq $((recorded_before + 1)) ] || fail "not recorded once"
  last_response "$master" >"$tmp/response"
  printf '%s\n' "$restored" | sed 's/$/\r/' >"$tmp/restored"
  cmp -s "$tmp/restored" "$tmp/response" || fail "the response recorded is not the answer in the box"
  LC_ALL=C grep -qF "$answered" "$master" || fail "the entry does not name the line: $answered"
  no_draft_left || fail "a draft is left after recording"
  click cmd_quit
  the_program_ends
  no_draft_left || fail "a draft is left after quit program"
  echo "ok: killed two seconds after the last key, the program gave back the answer (${#restored} of ${#typed} characters) and recorded it once"
}
