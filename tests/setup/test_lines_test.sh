#!/usr/bin/env bash
# scripts/test-lines on what ctest prints: each outcome as a short word with
# its time and the test's name, a name too long for 80 columns on a line of
# its own, the start lines left out, and everything else (a failed test's
# output, the summary) as it came. No line it makes is wider than 80.
set -euo pipefail

script=$1
# A name of 76 characters: the longest that still fits on a line of its own.
long=Suite.$(printf 'A%.0s' {1..70})

input="Test project /build
      Start  12: Decode.MapsCharactersByTheirCodes
  1/312 Test  #12: Decode.MapsCharactersByTheirCodes .........................   Passed    0.04 sec
 12/312 Test #100: $long ...***Failed    2.51 sec
[  FAILED  ] $long (2510 ms)
 13/312 Test #101: Wine.Start .......................................***Timeout  60.02 sec
 14/312 Test #102: Crash.Here .......................................***Exception: SegFault  0.10 sec
 15/312 Test #103: TinyWorkFolder.Fills ................................***Skipped   0.01 sec
 16/312 Test #104: $long   Passed  120.50 sec

99% tests passed, 3 tests failed out of 312"

expected="Test project /build
  1/312 ok        0.04 s  Decode.MapsCharactersByTheirCodes
 12/312 FAILED    2.51 s
    $long
[  FAILED  ] $long (2510 ms)
 13/312 TIMEOUT  60.02 s  Wine.Start
 14/312 EXCEPTION: SEGFAULT   0.10 s  Crash.Here
 15/312 skipped   0.01 s  TinyWorkFolder.Fills
 16/312 ok      120.50 s
    $long

99% tests passed, 3 tests failed out of 312"

got=$(printf '%s\n' "$input" | "$script")
if [ "$got" != "$expected" ]; then
  echo "FAIL: printed:"
  echo "$got"
  echo "--- expected:"
  echo "$expected"
  exit 1
fi
wide=$(printf '%s\n' "$got" | awk 'length($0) > 80' | grep -v '^\[' || true)
[ -z "$wide" ] || { echo "FAIL: wider than 80 columns: $wide"; exit 1; }
echo "ok"
