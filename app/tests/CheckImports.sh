#!/usr/bin/env bash
# Fails on any function a delivered program or DLL imports that is not on the reviewed list of
# functions the oldest Windows the tool runs on has (a missing import stops the loader before the
# program starts, where no test under Wine can see it):
#   CheckImports.sh <objdump> <list> <program or DLL>...
# An import by ordinal counts as "#<ordinal>".
set -uo pipefail
objdump=$1 list=$2
shift 2
failed=0
for file in "$@"; do
  imports=$("$objdump" -p "$file") || { echo "FAIL: $file cannot be read" >&2; failed=1; continue; }
  awk -v file="$(basename "$file")" -v list="$list" '
    FNR == NR { if ($0 !~ /^(#|$)/) allowed[tolower($1 " " $2)] = 1; next }
    /^\tDLL Name: / { library = tolower($3); ++libraries; next }
    /^$/ { library = "" }
    library != "" && /^\t[0-9a-f]+\t/ {
      function_name = NF >= 3 ? $3 : "#" $2
      if (!(tolower(library " " function_name) in allowed)) {
        printf "FAIL: %s imports %s from %s, which is not on the list of functions the oldest supported Windows has (%s)\n", file, function_name, library, list
        bad = 1
      }
    }
    END {
      if (!libraries) { printf "FAIL: %s lists no imports\n", file; bad = 1 }
      exit bad
    }' "$list" - <<<"$imports" >&2 || failed=1
done
[ $failed -eq 0 ] && echo "imports of $# files checked"
exit $failed
