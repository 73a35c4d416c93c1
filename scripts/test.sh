#!/usr/bin/env bash
# Sets the machine up, builds the trees and runs every test: the Windows tree under Wine with its heap
# checking, the portable modules natively under AddressSanitizer and UndefinedBehaviorSanitizer, and
# each fuzz target once over its corpus.
# The Windows tree runs one test program a slot at a time, a slot a core (scripts/slots.sh); at the
# end it prints each tree's time and the slowest test programs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/display.sh"
. "$here/slots.sh"
cd "$TAVIN_ROOT"

logs=$(mktemp -d)
slot_pids=()
prepared=0
cleanup() {
  local i
  for ((i = 0; i < prepared; i++)); do
    WINEPREFIX=$(tavin_slot_prefix "$i") wineserver -k >/dev/null 2>&1 || true
  done
  for pid in "${slot_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  [ -z "${background:-}" ] || { kill -- "-$background" 2>/dev/null; wait "$background" 2>/dev/null; }
  rm -rf "$logs"
  return 0
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
# Runs a step and notes its time for the summary: timed <label> <command...>
timed() {
  local label=$1 start rc=0
  shift
  start=$(date +%s)
  "$@" || rc=$?
  echo "$(( $(date +%s) - start )) s  $label" >> "$logs/times"
  return $rc
}

timed "set-up" "$here/setup.sh" windows
timed "Windows tree build" "$here/build.sh" windows

slots=$(tavin_slot_count)

# Each slot: its prefix, its display, and its wine server kept for the whole run.
displays=()
for ((i = 0; i < slots; i++)); do
  tavin_prepare_slot "$i" || { echo "test: could not prepare test slot $i" >&2; exit 1; }
  prepared=$((i + 1))
  start_virtual_display || { echo "test: could not start Xvfb for slot $i" >&2; exit 1; }
  slot_pids+=("$XVFB_PID")
  displays+=("$DISPLAY")
  XVFB_PID=
  WINEPREFIX=$(tavin_slot_prefix "$i") wineserver -p
done
export TAVIN_SLOT_DISPLAYS="${displays[*]}"
# The slots file the Windows test preset reads, written for this run's slots.
tavin_write_slot_file "$TAVIN_ROOT/build/windows/test-slots.json" "$slots"

# While the Windows tree's tests run (they mostly wait on the display and on timers), the other
# trees build at the lowest priority: the native tree, the fuzz targets and, where the Windows tree
# is the 64-bit twin, the whole tree again as the 32-bit build the tool ships as (built and linked,
# never run), so that what only one architecture's compiler refuses cannot pass unseen.
other_trees=(native fuzz)
[ "$TAVIN_WIN_ARCH" = i686 ] || other_trees+=(windows32)
build_others() {
  nice -n 19 "$here/setup.sh" windows32 && nice -n 19 "$here/build.sh" "${other_trees[@]}"
}
set -m
timed "build of ${other_trees[*]} (beside the Windows tests)" build_others > "$logs/others.log" 2>&1 &
background=$!
set +m

status=0
# Options every tree's run takes besides its own (the Windows tree's once more, below).
retry=()
run_tests() {
  local tree=$1
  shift
  echo "== $tree"
  timed "$tree tests" ctest "$@" "${retry[@]}" 2>&1 | tee "$logs/$tree.tests" || status=1
}
# Under Wine's heap checking: a freed block reads as 0xFEEEFEEE, so a use after free fails at once
# instead of reading what the block held (about a fifth slower). Wine's own word on a window it cannot
# make or a display it cannot reach is kept: quiet in a sound run, and the cause when one fails.
export WINEDEBUG=-all,err+heap,warn+heap,err+winediag,err+win,err+x11drv
# A Windows test program that fails is run once more: Wine and the X server now and then fail a
# program for reasons of their own (a window not made at its start). One that passes the second
# time lets the run pass, and the summary names it with the output of its failure above.
retry=(--repeat until-pass:2)
run_tests "Windows tree (under Wine, $slots slots)" --preset windows -j "$slots"
retry=()
echo "== Build of ${other_trees[*]}"
if wait "$background"; then
  tail -n 3 "$logs/others.log"
  background=
  # The 32-bit tree is never run here, but what its shipped program and DLL import is checked.
  [ "$TAVIN_WIN_ARCH" = i686 ] || run_tests "Imports of the shipped 32-bit programs" --preset windows32
  run_tests "Native tree (sanitizers)" --preset native -j "$(nproc)"
  run_tests "Fuzz targets over their corpora" --preset fuzz -j "$(nproc)"
else
  background=
  cat "$logs/others.log"
  status=1
fi

echo "== Time of each step"
cat "$logs/times"
failed_once=$(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+\*\*\*.*$/\1/p' "$logs"/*.tests | sort -u)
failed_last=$(sed -nE 's/^\s+[0-9]+ - ([^ ]+) \(.*\)$/\1/p' "$logs"/*.tests | sort -u)
passed_again=$(comm -23 <(echo "$failed_once") <(echo "$failed_last") | sed '/^$/d')
if [ -n "$passed_again" ]; then
  echo "== Failed once, then passed when run again (look into these)"
  echo "$passed_again"
fi
echo "== The ten slowest test programs"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+.* ([0-9.]+) sec$/\2 s  \1/p' "$logs"/*.tests | sort -rn | head -n 10
exit $status
