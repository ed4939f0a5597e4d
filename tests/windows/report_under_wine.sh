#!/usr/bin/env bash
# answerbook-report.exe under Wine on a class folder made with the
# program's own logic: it reads the folder through its Windows path, prints
# the class, writes the page, and finds nothing.
#
#   report_under_wine.sh WINE_RUN PREFIX ANSWERBOOK-REPORT.EXE MAKE_CLASS_FOLDER
set -euo pipefail
wine_run=$1
prefix=$2
report=$3
make_class_folder=$4

tmp=$(mktemp -d /tmp/answerbook-wine-report-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

"$make_class_folder" "$tmp/class" 2 2
# Wine shows this machine's / as drive z:.
windows_path() { printf 'z:%s' "$1" | tr / '\\'; }
status=0
"$wine_run" run "$prefix" "$report" "$(windows_path "$tmp/class")" --html "$(windows_path "$tmp/class.html")" \
  >"$tmp/out.txt" 2>"$tmp/err.txt" || status=$?
cat "$tmp/out.txt"
if [ "$status" -ne 0 ]; then
  cat "$tmp/err.txt" >&2
  echo "FAIL: answerbook-report.exe exited with $status" >&2
  exit 1
fi
grep -q '^2 students, 8 record files, 4 runs, 28 entries: every file whole and consistent' "$tmp/out.txt" ||
  { echo "FAIL: the class was not reported" >&2; exit 1; }
[ "$(grep -o 'class="mark ' "$tmp/class.html" | wc -l)" -eq 28 ] || { echo "FAIL: the page lacks marks" >&2; exit 1; }
echo "ok: answerbook-report.exe read the class under Wine"
