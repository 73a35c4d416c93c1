# Test slots of the Windows tree; sourced after env.sh, not run.
# A slot is a Wine prefix of its own (and so a wine server of its own: focus, the foreground window
# and system settings are per server) beside an X display of its own, so GUI test programs run side
# by side. CTest hands each test a slot through its resource allocation (resource "wine").

# How many slots the Windows tree runs with: one a core, at least two.
tavin_slot_count() {
  local n=${TAVIN_TEST_SLOTS:-$(nproc)}
  [ "$n" -ge 2 ] 2>/dev/null || n=2
  echo "$n"
}

tavin_slot_prefix() {
  echo "$WINEPREFIX.slot$1"
}

# CTest's resource specification with the given number of slots.
tavin_write_slot_spec() {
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

# Makes the slot's prefix a copy of the project's prefix (scripts/wine-prefix.sh) unless it already
# is one of the current prefix. Libraries and fonts are hard links (Wine only reads them); every
# other file is a copy of its own, since a program may rewrite it in place (registry, ini files).
tavin_prepare_slot() {
  local dir base_id lock
  dir=$(tavin_slot_prefix "$1")
  base_id=$(stat -c '%i.%Y' "$WINEPREFIX"/.tavin-prefix-*) || return 1
  exec {lock}>"$dir.lock"
  flock "$lock"
  if [ "$(cat "$dir/.tavin-slot" 2>/dev/null)" != "$base_id" ]; then
    rm -rf "$dir" "$dir.new"
    cp -al "$WINEPREFIX" "$dir.new" || { exec {lock}>&-; return 1; }
    (cd "$WINEPREFIX" && find . -type f ! -iname '*.dll' ! -iname '*.exe' ! -iname '*.sys' ! -iname '*.drv' \
       ! -iname '*.nls' ! -iname '*.tt[fc]' ! -iname '*.fon' -print0) |
      while IFS= read -r -d '' f; do cp -p --remove-destination "$WINEPREFIX/$f" "$dir.new/$f" || exit 1; done \
      || { rm -rf "$dir.new"; exec {lock}>&-; return 1; }
    # The server's token of the prefix it serves: each slot's server makes its own.
    rm -f "$dir.new/wineserver"
    echo "$base_id" > "$dir.new/.tavin-slot"
    mv "$dir.new" "$dir"
  fi
  exec {lock}>&-
}
