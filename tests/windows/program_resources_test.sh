#!/usr/bin/env bash
# What Windows reads from the delivered programs before they run: the icon,
# the version information and the manifest of answerbook.exe (and
# answerbook-report.exe where it is delivered), the icon and version of
# answerbook-setup.exe, and that none of them needs a DLL that Windows does
# not bring: each is one file that runs from any folder.
#   program_resources_test.sh <delivery_under_test.txt> <version>
set -euo pipefail
delivery=$1
version=$2
fail() { echo "program_resources_test: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in x86_64-w64-mingw32-objdump x86_64-w64-mingw32-windres wrestool icotool python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

delivered() {
  local path
  path=$(sed -n "s/^$1=//p" "$delivery")
  [ -n "$path" ] || return 0
  [ -f "$path" ] || fail "$path, named in $delivery, was not made"
  echo "$path"
}
program=$(delivered program)
report=$(delivered report)
setup=$(delivered setup)
[ -n "$program" ] && [ -n "$setup" ] || fail "$delivery names no program or no installer"

# Every DLL a program imports is one that every Windows has: no compiler
# runtime (libstdc++, libgcc, winpthread), no toolkit, no Visual C++ runtime.
system_dlls=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll shlwapi.dll
  advapi32.dll ole32.dll oleaut32.dll uxtheme.dll msvcrt.dll imm32.dll winmm.dll msimg32.dll
  version.dll rpcrt4.dll dwmapi.dll shcore.dll uiautomationcore.dll oleacc.dll "
check_dlls() {
  local exe=$1 dll
  objdump_out=$(x86_64-w64-mingw32-objdump -p "$exe")
  local dlls
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$objdump_out" | tr '[:upper:]' '[:lower:]')
  grep -q '^kernel32.dll$' <<<"$dlls" || fail "$(basename "$exe") imports no kernel32.dll: objdump read no imports"
  while read -r dll; do
    case $dll in
      api-ms-win-*) ;;
      *) [[ $system_dlls == *" $dll "* ]] || fail "$(basename "$exe") needs $dll, which Windows does not bring" ;;
    esac
  done <<<"$dlls"
}

# The icon: every size drawn from data/answerbook.svg, the largest for
# Explorer's large views.
check_icon() {
  local exe=$1
  wrestool -x --type=14 "$exe" >"$work/icon.ico" 2>"$work/wrestool.log" || fail "$(basename "$exe") has no icon"
  icotool -l "$work/icon.ico" | sed 's/ --palette-size=0//' >"$work/icon.sizes"
  diff -u - "$work/icon.sizes" <<'SIZES' || fail "$(basename "$exe") has another icon than data/answerbook.ico"
--icon --index=1 --width=16 --height=16 --bit-depth=32
--icon --index=2 --width=20 --height=20 --bit-depth=32
--icon --index=3 --width=24 --height=24 --bit-depth=32
--icon --index=4 --width=32 --height=32 --bit-depth=32
--icon --index=5 --width=40 --height=40 --bit-depth=32
--icon --index=6 --width=48 --height=48 --bit-depth=32
--icon --index=7 --width=64 --height=64 --bit-depth=32
--icon --index=8 --width=256 --height=256 --bit-depth=32
SIZES
}

# The version information, as the file's properties show it.
version_info() {
  x86_64-w64-mingw32-windres -i "$1" -O rc |
    sed -n 's/^ *\(FILEVERSION\|PRODUCTVERSION\) /\1 /p; s/^ *VALUE "\([A-Za-z]*\)", "\(.*\)"$/\1=\2/p'
}

# The manifest, read as Windows reads it: XML that must parse, or Windows
# refuses to start the program at all.
manifest_facts() {
  wrestool -x --raw --type=24 --name=1 "$1" >"$work/manifest.xml" ||
    fail "$(basename "$1") has no manifest"
  python3 - "$work/manifest.xml" <<'READ'
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
def find(path):
    return root.findall(path, {
        "v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
        "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
        "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"})
for setting in find("v3:application/v3:windowsSettings/ws2016:dpiAwareness"):
    print("dpiAwareness=" + setting.text.strip())
for setting in find("v3:application/v3:windowsSettings/ws2005:dpiAware"):
    print("dpiAware=" + setting.text.strip())
for identity in find("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity"):
    print("dependency=%s %s" % (identity.get("name"), identity.get("version")))
for level in find("v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel"):
    print("executionLevel=%s uiAccess=%s" % (level.get("level"), level.get("uiAccess")))
READ
}

IFS=. read -r major minor patch <<<"$version"
check_program() {
  local exe=$1 name=$2
  check_dlls "$exe"
  check_icon "$exe"
  diff -u - <(version_info "$exe") <<INFO || fail "$name.exe has other version information"
FILEVERSION $major, $minor, $patch, 0
PRODUCTVERSION $major, $minor, $patch, 0
CompanyName=answerbook maintainers
FileDescription=$name
FileVersion=$version
InternalName=$name
OriginalFilename=$name.exe
ProductName=answerbook
ProductVersion=$version
INFO
  diff -u - <(manifest_facts "$exe") <<'FACTS' || fail "$name.exe has another manifest"
dpiAwareness=PerMonitorV2, PerMonitor
dpiAware=true/pm
dependency=Microsoft.Windows.Common-Controls 6.0.0.0
executionLevel=asInvoker uiAccess=false
FACTS
}

check_program "$program" answerbook
[ -z "$report" ] || check_program "$report" answerbook-report

# The installer: a 64-bit program like the one it installs, with its icon
# and version, and no DLL of its own either.
case "$(file -b "$setup")" in
  PE32+\ executable\ \(GUI\)\ x86-64*) ;;
  *) fail "answerbook-setup.exe is no 64-bit Windows program: $(file -b "$setup")" ;;
esac
check_dlls "$setup"
check_icon "$setup"
version_info "$setup" | grep -qx "ProductVersion=$version" || fail "answerbook-setup.exe is not of version $version"
version_info "$setup" | grep -qx "ProductName=answerbook" || fail "answerbook-setup.exe does not name answerbook"

echo "program_resources_test: $(basename "$program")${report:+, $(basename "$report")} and $(basename "$setup"): icon, version $version, manifest, system DLLs only"
