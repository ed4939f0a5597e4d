#!/usr/bin/env bash
# scripts/why-skipped on a ctest log of three tests: one passed (whose output
# mentions skipping, but was not skipped), one skipped by GoogleTest with its
# reason, one skipped without a reason. Only the two skipped are listed, each
# with its reason; a log without a skipped test gives nothing.
set -euo pipefail

script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/LastTest.log" <<'LOG'
Start testing: Dec 13 00:20 UTC
----------------------------------------------------------
1/3 Testing: Suite.Passes
1/3 Test: Suite.Passes
Output:
----------------------------------------------------------
a line about: Skipped
not the reason of anything
[       OK ] Suite.Passes (0 ms)
<end of output>
Test time =   0.01 sec
----------------------------------------------------------
Test Passed.
2/3 Testing: TinyWorkFolder.Fills
2/3 Test: TinyWorkFolder.Fills
Output:
----------------------------------------------------------
/src/tests/window/tiny_work_folder_test.cpp:192: Skipped
mounting a file system needs root
[  SKIPPED ] TinyWorkFolder.Fills (0 ms)
<end of output>
Test time =   0.01 sec
----------------------------------------------------------
Test Pass Reason:
Skip regular expression found in output. Regex=[\[  SKIPPED \]]
3/3 Testing: Other.Quiet
3/3 Test: Other.Quiet
Output:
----------------------------------------------------------
[  SKIPPED ] Other.Quiet (0 ms)
<end of output>
Test time =   0.01 sec
----------------------------------------------------------
Test Pass Reason:
Skip regular expression found in output. Regex=[\[  SKIPPED \]]
End testing: Dec 13 00:21 UTC
LOG

expected='Skipped, and why:
  TinyWorkFolder.Fills: mounting a file system needs root
  Other.Quiet: (the test gave no reason)'
got=$("$script" "$work/LastTest.log")
[ "$got" = "$expected" ] || { echo "FAIL: printed:"; echo "$got"; exit 1; }

# Nothing skipped, or no log yet: nothing printed.
sed -n 1,14p "$work/LastTest.log" >"$work/passed.log"
for log in "$work/passed.log" "$work/missing.log"; do
  got=$("$script" "$log")
  [ -z "$got" ] || { echo "FAIL: for $log printed: $got"; exit 1; }
done
echo "why_skipped_test: every case passed"
