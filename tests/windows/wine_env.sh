# Sourced by the scripts that run Windows programs under Wine: Wine's tools,
# and an environment that a Wine prefix of the build's own needs, whatever
# the host's own environment is. The sourcing script gives $prefix.

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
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
}
