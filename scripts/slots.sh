# Test slots of the Windows tree; sourced after env.sh, not run.
# A slot is a Wine prefix of its own (and so a wine server of its own: focus, the foreground window
# and system settings are per server) beside an X display of its own, so GUI test programs run side
# by side. CTest hands each test a slot through its resource allocation (resource "wine").

# How many slots the Windows tree runs with: one a core, at least four. A test program mostly waits
# on timers and its display (about a sixth of a core), so a small machine runs more than it has
# cores: on two cores four slots take half the time of two.
tavin_slot_count() {
  local n=${TAVIN_TEST_SLOTS:-}
  if [ -z "$n" ]; then
    n=$(nproc)
    [ "$n" -ge 4 ] || n=4
  fi
  [ "$n" -ge 2 ] 2>/dev/null || n=2
  echo "$n"
}

# A slot's prefix; with a screen DPI other than 96, its twin at that resolution.
tavin_slot_prefix() {
  tavin_dpi_prefix "$WINEPREFIX.slot$1" "${2:-96}"
}

# The prefix that shows a screen of the given DPI: the prefix itself at 96 (scripts/wine-prefix.sh),
# else its twin of that name.
tavin_dpi_prefix() {
  if [ "${2:-96}" = 96 ]; then echo "$1"; else echo "$1.dpi$2"; fi
}

# CTest's resource file with the given number of slots.
tavin_write_slot_file() {
  local file=$1 n=$2 i sep=
  {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
    for ((i = 0; i < n; i++)); do printf '%s{"id": "%d", "slots": 1}' "$sep" "$i"; sep=', '; done
    printf ']}]}\n'
  } > "$file"
}

# The slot CTest gave this process, or nothing when it runs outside a resource allocation.
tavin_allocated_slot() {
  local group=${CTEST_RESOURCE_GROUP_0_WINE:-}
  [ -n "$group" ] || return 0
  group=${group#id:}
  echo "${group%%,*}"
}

# Makes the slot's prefix (or its twin at the given screen DPI) a copy of the project's prefix.
tavin_prepare_slot() {
  tavin_copy_prefix "$(tavin_slot_prefix "$1" "${2:-96}")" "${2:-96}"
}

# Makes a directory a copy of the project's prefix (scripts/wine-prefix.sh) at the given screen DPI,
# unless it already is one of the current prefix. Libraries and fonts are hard links (Wine only
# reads them); every other file is a copy of its own, since a program may rewrite it in place
# (registry, ini files). Wine reads the screen's resolution (LogPixels) from the registry once as a
# process starts: a twin at another DPI is the copy with those values changed before its server runs.
tavin_copy_prefix() {
  local dir=$1 dpi=$2 base_id lock
  [[ "$dpi" =~ ^[1-9][0-9]*$ ]] || { echo "slots: screen DPI '$dpi' is no number" >&2; return 1; }
  base_id=$(stat -c '%i.%Y' "$WINEPREFIX"/.tavin-prefix-*).dpi$dpi || return 1
  exec {lock}>"$dir.lock"
  flock "$lock"
  if [ "$(cat "$dir/.tavin-slot" 2>/dev/null)" != "$base_id" ]; then
    rm -rf "$dir" "$dir.new"
    cp -al "$WINEPREFIX" "$dir.new" || { exec {lock}>&-; return 1; }
    (cd "$WINEPREFIX" && find . -type f ! -iname '*.dll' ! -iname '*.exe' ! -iname '*.sys' ! -iname '*.drv' \
       ! -iname '*.nls' ! -iname '*.tt[fc]' ! -iname '*.fon' -print0) |
      while IFS= read -r -d '' f; do cp -p --remove-destination "$WINEPREFIX/$f" "$dir.new/$f" || exit 1; done \
      && tavin_set_screen_dpi "$dir.new" "$dpi" \
      || { rm -rf "$dir.new"; exec {lock}>&-; return 1; }
    # The server's token of the prefix it serves: each slot's server makes its own.
    rm -f "$dir.new/wineserver"
    echo "$base_id" > "$dir.new/.tavin-slot"
    mv "$dir.new" "$dir"
  fi
  exec {lock}>&-
}

# Writes the screen's resolution into a prefix whose server is not running: every LogPixels value
# (the machine's font settings, the desktop's, Wine's own font cache key), which the prefix has at 96.
tavin_set_screen_dpi() {
  local prefix=$1 dpi=$2 value
  [ "$dpi" != 96 ] || return 0
  value=$(printf '%08x' "$dpi")
  sed -i "s/^\"LogPixels\"=dword:00000060\$/\"LogPixels\"=dword:$value/" "$prefix/system.reg" "$prefix/user.reg" &&
    grep -q "^\"LogPixels\"=dword:$value\$" "$prefix/system.reg" &&
    grep -q "^\"LogPixels\"=dword:$value\$" "$prefix/user.reg" ||
    { echo "slots: could not set the screen to $dpi DPI in $prefix" >&2; return 1; }
}
