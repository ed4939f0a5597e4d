#!/usr/bin/env bash
# answerbook-setup.exe as a student runs it, silently (/S), under Wine in a
# Wine prefix of the test's own: it installs the program into the student's
# own folder with a Start-menu entry, a desktop shortcut and an entry in
# Add/Remove programs, without administrator rights; the uninstaller that
# this entry names takes all of that away again and leaves c:\zelmwork with
# every record file as it was. Twice: once as it is, once with a file the
# student saved in the program's folder, which stays, and the folder with it.
#   installer_test.sh <delivery_under_test.txt> <version> <work folder>
set -euo pipefail
delivery=$1
version=$2
work=$3
fail() { echo "installer_test: $*" >&2; exit 1; }
# Lists sorted byte by byte, whatever the locale.
unset LC_ALL
export LC_COLLATE=C

delivered() { sed -n "s/^$1=//p" "$delivery"; }
program=$(delivered program)
report=$(delivered report)
setup=$(delivered setup)
[ -f "$program" ] && [ -f "$setup" ] || fail "the program or the installer named in $delivery was not made"

tool() {
  for candidate in "$@"; do
    if command -v "$candidate" >/dev/null 2>&1; then command -v "$candidate"; return 0; fi
  done
  fail "none of $* is installed; scripts/install-deps installs Wine"
}
wine=$(tool wine64 /usr/lib/wine/wine64)
wineserver=$(tool wineserver /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver)

# Everything Wine writes stays in the work folder: the prefix, and the home
# folder where Wine would link the prefix's Desktop and Documents and
# put menu entries. No display: a silent installer shows no window.
prefix=$work/prefix
mkdir -p "$work/home"
export HOME=$work/home WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DESKTOP_DIR
# No Mono or Gecko installers, and no Linux menu entries for the shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine's server ended, and the folder of its socket in /tmp with it
# (wine-XXXXXX/server-DEVICE-INODE of the prefix).
end_wine() {
  "$wineserver" --kill 2>/dev/null || true
  "$wineserver" --wait 2>/dev/null || true
  local device inode folder
  read -r device inode < <(stat -c '%D %i' "$prefix" 2>/dev/null) || return 0
  for folder in "${TMPDIR:-/tmp}"/wine-*/"$(printf 'server-%s-%x' "$device" "$inode")"; do
    [ -d "$folder" ] && rm -rf "$folder" && { rmdir "$(dirname "$folder")" 2>/dev/null || true; }
  done
}
trap end_wine EXIT

in_time() { timeout --kill-after=10 120 "$@"; }
# Waits until every Windows process of the prefix has ended.
settle() { in_time "$wineserver" --wait || fail "Wine's processes did not end"; }

if [ ! -f "$prefix/.ready" ]; then
  rm -rf "$prefix"
  in_time "$wine" wineboot --init >/dev/null 2>&1 || fail "cannot make a Wine prefix"
  settle
  # Real folders instead of Wine's links into the home folder: a shortcut
  # put on the desktop stays inside the prefix.
  for link in "$prefix"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  touch "$prefix/.ready"
fi

users=("$prefix"/drive_c/users/*)
users=("${users[@]/*\/Public/}")
user_dir=$(printf '%s\n' "${users[@]}" | grep . || true)
[ "$(wc -l <<<"$user_dir")" -eq 1 ] || fail "not one user folder in the prefix: $user_dir"
user=$(basename "$user_dir")
install_dir=$user_dir/AppData/Local/Programs/answerbook
start_menu_link="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/answerbook.lnk"
desktop=$user_dir/Desktop
windows_install_dir="C:\\users\\$user\\AppData\\Local\\Programs\\answerbook"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\answerbook'

# Whatever an earlier, interrupted run left.
rm -rf "$install_dir" "$start_menu_link" "$desktop/answerbook.lnk" "$prefix/drive_c/zelmwork"
in_time "$wine" reg delete "$key" /f >/dev/null 2>&1 || true
settle

# A student's record files, made by an earlier run of the program: CR LF,
# a Windows-1252 byte (é), a file name with a blank.
zelmwork=$prefix/drive_c/zelmwork
mkdir -p "$zelmwork"
printf 'answerbook record\r\nJos\xe9 Lee\r\n' >"$zelmwork/masterFile_Jose Lee.txt"
printf 'RESPONSE -->  caf\xe9\r\n' >"$zelmwork/send_1212Jose Lee.txt"
printf 'NOTES -->  keep\r\n' >"$zelmwork/notes_Jose Lee.txt"
rm -rf "$work/records"
mkdir "$work/records"
cp -p "$zelmwork"/* "$work/records/"
# Names, sizes and times of change: the uninstaller does not even rewrite them.
stamps() { (cd "$1" && find . -printf '%P %s %T@\n' | sort); }
stamps "$zelmwork" >"$work/records.stamps"

# The Add/Remove programs entry, or nothing when there is none.
registry_entry() {
  local entry
  entry=$(in_time "$wine" reg query "$key" 2>/dev/null) || return 0
  tr -d '\r' <<<"$entry"
}
link_target() { grep -a -o 'C:\\[^[:cntrl:]]*answerbook\.exe' "$1" | head -n 1; }

install() {
  in_time "$wine" "$setup" /S >/dev/null 2>&1 || fail "the installer failed"
  settle

  local expected=$'answerbook.exe\nuninstall.exe'
  [ -z "$report" ] || expected=$'answerbook-report.exe\n'$expected
  [ "$(ls "$install_dir" 2>/dev/null | sort)" = "$expected" ] ||
    fail "the program's folder holds $(ls "$install_dir" 2>/dev/null | tr '\n' ' '), not answerbook.exe and uninstall.exe"
  cmp -s "$program" "$install_dir/answerbook.exe" || fail "the installed answerbook.exe is not the delivered one"
  [ -z "$report" ] || cmp -s "$report" "$install_dir/answerbook-report.exe" ||
    fail "the installed answerbook-report.exe is not the delivered one"

  for link in "$start_menu_link" "$desktop/answerbook.lnk"; do
    [ -f "$link" ] || fail "no shortcut $link"
    [ "$(link_target "$link")" = "$windows_install_dir\\answerbook.exe" ] ||
      fail "$link leads to $(link_target "$link"), not to the installed program"
  done
  [ "$(ls "$desktop")" = answerbook.lnk ] || fail "the desktop holds $(ls "$desktop" | tr '\n' ' ')"

  registry_entry | grep -E '^ +(DisplayName|DisplayVersion|Publisher|DisplayIcon|InstallLocation|UninstallString|QuietUninstallString) ' |
    sed -E 's/^ +//; s/ +REG_SZ +/=/' | sort >"$work/entry"
  diff -u - "$work/entry" <<ENTRY || fail "the Add/Remove programs entry differs"
DisplayIcon=$windows_install_dir\\answerbook.exe,0
DisplayName=answerbook
DisplayVersion=$version
InstallLocation=$windows_install_dir
Publisher=answerbook maintainers
QuietUninstallString="$windows_install_dir\\uninstall.exe" /S
UninstallString="$windows_install_dir\\uninstall.exe"
ENTRY
}

# As Add/Remove programs does: the command the entry names, silent. The
# uninstaller copies itself away and returns at once; the copy does the
# work, so the test waits for every process to end.
uninstall() {
  local command
  command=$(sed -n 's/^UninstallString=//p' "$work/entry")
  command=${command#\"}
  command=${command%\"}
  in_time "$wine" "$command" /S >/dev/null 2>&1 || fail "the uninstaller failed"
  settle

  for link in "$start_menu_link" "$desktop/answerbook.lnk"; do
    [ ! -e "$link" ] || fail "the uninstaller left $link"
  done
  [ -z "$(registry_entry)" ] || fail "the uninstaller left the Add/Remove programs entry"
  diff -r "$work/records" "$zelmwork" && stamps "$zelmwork" | diff -u "$work/records.stamps" - ||
    fail "c:\\zelmwork changed"
}

install
uninstall
[ ! -e "$install_dir" ] || fail "the uninstaller left $(ls -A "$install_dir" | tr '\n' ' ')in the program's folder"

install
printf 'my own copy\r\n' >"$install_dir/answers copy.txt"
uninstall
[ "$(ls -A "$install_dir" 2>/dev/null)" = "answers copy.txt" ] ||
  fail "the program's folder holds $(ls -A "$install_dir" 2>/dev/null | tr '\n' ' ')instead of just the student's file"
rm -rf "$install_dir" "$zelmwork" "$work/records" "$work/records.stamps" "$work/entry"

echo "installer_test: installed into $windows_install_dir with its shortcuts and entry, removed again; c:\\zelmwork kept"
