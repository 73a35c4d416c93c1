#!/usr/bin/env bash
# Sets the machine up, builds both trees and runs every test: the Windows tree under Wine,
# the portable modules natively under AddressSanitizer and UndefinedBehaviorSanitizer.
# The Windows tree runs one test program a slot at a time, a slot a core (scripts/slots.sh); at the
# end it prints each tree's time and the slowest test programs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/display.sh"
. "$here/slots.sh"
cd "$TAVIN_ROOT"

"$here/setup.sh"
"$here/build.sh" windows native

slots=$(tavin_slot_count)
slot_pids=()
cleanup() {
  local i
  for ((i = 0; i < slots; i++)); do
    WINEPREFIX=$(tavin_slot_prefix "$i") wineserver -k >/dev/null 2>&1 || true
  done
  for pid in "${slot_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  return 0
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# Each slot: its prefix, its display, and its wine server kept for the whole run.
displays=()
for ((i = 0; i < slots; i++)); do
  tavin_prepare_slot "$i" || { echo "test: could not prepare test slot $i" >&2; exit 1; }
  start_virtual_display || { echo "test: could not start Xvfb for slot $i" >&2; exit 1; }
  slot_pids+=("$XVFB_PID")
  displays+=("$DISPLAY")
  XVFB_PID=
  WINEPREFIX=$(tavin_slot_prefix "$i") wineserver -p
done
export TAVIN_SLOT_DISPLAYS="${displays[*]}"
spec=$TAVIN_ROOT/build/windows/test-slots-$slots.json
tavin_write_slot_spec "$spec" "$slots"

logs=$(mktemp -d)
status=0
run_tree() {
  local tree=$1 start
  shift
  echo "== $tree"
  start=$(date +%s)
  ctest "$@" 2>&1 | tee "$logs/$tree.log" || status=1
  echo "$(( $(date +%s) - start )) s  $tree" >> "$logs/times"
}
run_tree "Windows tree (under Wine, $slots slots)" --preset windows -j "$slots" --resource-spec-file "$spec"
run_tree "Native tree (sanitizers)" --preset native -j "$(nproc)"

echo "== Time of each tree"
cat "$logs/times"
echo "== The ten slowest test programs"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+.* ([0-9.]+) sec$/\2 s  \1/p' "$logs"/*.log | sort -rn | head -n 10
rm -rf "$logs"
exit $status
