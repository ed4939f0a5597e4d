# Sourced by the scripts that run Windows programs under Wine: Wine's tools,
# and an environment that a Wine prefix of the build's own needs, whatever
# the host's own environment is. The sourcing script gives $prefix.

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them; and no menu entries,
# file types or icons of the prefix's programs in the desktop's menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Everything else Wine writes outside its prefix goes to the home folder:
# the links of the prefix's Desktop and Documents, the font cache. A home
# folder of the prefix's own keeps it all in the build folder (made with
# the prefix, tests/windows/wine_run.sh).
export HOME=$prefix/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
# Wine turns Windows file names into Linux ones through the host's locale:
# without one (LANG unset, or C) a name with é or € has no Linux name, and
# the file cannot be made or found. UTF-8 holds every name; Windows'
# own locale and code page stay English and Windows-1252.
export LC_ALL=C.UTF-8
unset LANGUAGE

wine_tool() {
  for candidate in "$@"; do
    if command -v "$candidate" >/dev/null 2>&1; then command -v "$candidate"; return 0; fi
  done
  echo "none of $* is installed; scripts/install-deps installs Wine" >&2
  return 1
}
wine=$(wine_tool wine64 /usr/lib/wine/wine64)
wineserver=$(wine_tool wineserver /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver)

# Ends every process of this prefix's Wine, and waits until its server is
# gone: the next program starts a new one on its own display.
stop_wine() {
  "$wineserver" --kill 2>/dev/null || true
  "$wineserver" --wait 2>/dev/null || true
  remove_server_folder
}

# Wine's server keeps its socket in a folder of its own under /tmp,
# wine-XXXXXX/server-DEVICE-INODE (the prefix's device and inode in hex),
# which stays when the server has ended: removed once it has.
remove_server_folder() {
  local device inode folder
  read -r device inode < <(stat -c '%D %i' "$prefix" 2>/dev/null) || return 0
  for folder in "${TMPDIR:-/tmp}"/wine-*/"$(printf 'server-%s-%x' "$device" "$inode")"; do
    [ -d "$folder" ] || continue
    rm -rf "$folder"
    rmdir "$(dirname "$folder")" 2>/dev/null || true
  done
}
