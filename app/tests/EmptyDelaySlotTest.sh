#!/usr/bin/env bash
# The import check fails on a delivered file whose delay-import slot holds no thunk, naming the
# function and only it: a copy of the file with one slot cleared, as a link that drops the thunk
# leaves it.
#   EmptyDelaySlotTest.sh <objdump> <ImportTables> <functions list> <libraries list> <program or DLL>
set -uo pipefail
objdump=$1 import_tables=$2 functions=$3 libraries=$4 file=$5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

copy=$work/$(basename "$file")
cp "$file" "$copy" || fail "$file cannot be copied"
read -r library function offset _ < <("$import_tables" delayed "$copy" | awk '$4 == "thunk"' | tail -n 1)
[ -n "${offset:-}" ] || fail "$file delay-loads nothing through a thunk"
slot_size=4
"$objdump" -f "$copy" | grep -q 'pei-x86-64' && slot_size=8
head -c "$slot_size" /dev/zero | dd of="$copy" bs=1 seek="$offset" conv=notrunc status=none

output=$(bash "$here/CheckImports.sh" "$objdump" "$import_tables" "$functions" "$libraries" "$copy" 2>&1) &&
  fail "the import check passes $(basename "$file") with the slot of $function cleared"
expected="delay-loads $function from ${library,,} through a slot that holds no thunk"
grep -qF "$expected" <<<"$output" && [ "$(grep -c '^FAIL' <<<"$output")" = 1 ] ||
  fail "the import check of $(basename "$file") with the slot of $function cleared says:"$'\n'"$output"
echo "the empty slot of $function in $(basename "$file") is found"
