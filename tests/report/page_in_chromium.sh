#!/usr/bin/env bash
# The class page as a browser shows it: a class folder made with the
# program's own logic, reported to HTML, opened in Debian's Chromium
# (headless, in a profile of the test's own, with no network of its own):
# a screenshot is kept beside the test, the page's DOM has one timeline mark
# per entry, and printed it gives A4 pages.
#
#   page_in_chromium.sh MAKE_CLASS_FOLDER ANSWERBOOK_REPORT
set -euo pipefail
make_class_folder=$1
report=$2
shot=$PWD/report-page.png

tmp=$(mktemp -d /tmp/answerbook-page-XXXXXX)
cleanup() { rm -rf "$tmp"; }
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() { echo "FAIL: $*" >&2; exit 1; }

browser=$(command -v chromium || true)
[ -n "$browser" ] || fail "chromium is not installed: scripts/install-deps installs it"

# Three students with two runs each: 3 x 2 x 7 entries.
"$make_class_folder" "$tmp/class" 3 2 240
status=0
"$report" "$tmp/class" --html "$tmp/class.html" >"$tmp/report.txt" || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/report.txt" >&2; fail "the report exited with $status"; }

# Chromium keeps its state in the profile and the home folder given here,
# both in the test's folder.
chromium() {
  HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_CACHE_HOME=$tmp/home/.cache \
    timeout --kill-after=10 90 "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$tmp/profile" "$@" 2>>"$tmp/chromium.log"
}
page=file://$tmp/class.html

chromium --window-size=1100,1500 --screenshot="$shot" "$page" >/dev/null ||
  { cat "$tmp/chromium.log" >&2; fail "no screenshot"; }
[ -s "$shot" ] || fail "the screenshot is empty"

chromium --dump-dom "$page" >"$tmp/dom.html" || { cat "$tmp/chromium.log" >&2; fail "no DOM"; }
marks=$(grep -o 'class="mark ' "$tmp/dom.html" | wc -l)
[ "$marks" -eq 42 ] || fail "the page has $marks timeline marks, not one for each of the 42 entries"
timelines=$(grep -o '<svg class="timeline"' "$tmp/dom.html" | wc -l)
[ "$timelines" -eq 3 ] || fail "the page has $timelines timelines, not one for each of the 3 students"
if grep -q '<script' "$tmp/dom.html"; then fail "the page holds a script"; fi

chromium --no-pdf-header-footer --print-to-pdf="$tmp/class.pdf" "$page" >/dev/null ||
  { cat "$tmp/chromium.log" >&2; fail "no PDF"; }
# A4 is 210 by 297 mm, 595 by 842 points give or take a fraction.
grep -aqE '/MediaBox \[0 0 59[45](\.[0-9]+)? 84[12](\.[0-9]+)?\]' "$tmp/class.pdf" ||
  fail "the printed page is not A4: $(grep -ao '/MediaBox [^]]*]' "$tmp/class.pdf" | head -n 1)"
pages=$(grep -ao '/Type /Page\b' "$tmp/class.pdf" | wc -l)
[ "$pages" -ge 3 ] || fail "printed, the class takes $pages pages, not one or more for each student"

echo "ok: $marks marks in $timelines timelines, $pages A4 pages; screenshot $shot"
