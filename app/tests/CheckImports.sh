#!/usr/bin/env bash
# Fails on what a delivered program or DLL imports that the oldest Windows the tool runs on lacks, or
# that the loader would look for in the program's own folder (a missing import stops the loader before
# the program starts, and a library found beside an elevated program runs as administrator; no test
# under Wine sees either):
#   CheckImports.sh <objdump> <ImportTables> <functions list> <libraries list> <program or DLL>...
# Every imported function, bound at load time or delay-loaded, must be on the functions list
# (OldestWindowsImports.txt); a library imported at load time must be a "load" library of the
# libraries list (SystemLibraries.txt), a delay-loaded one a "delay" library, which the delivered file
# loads from the system folder. An import by ordinal counts as "#<ordinal>". Every delay-loaded
# function's address slot must hold its binding thunk in the file: an empty slot is a jump to nothing
# at the first call, which no check of names sees.
set -uo pipefail
objdump=$1 import_tables=$2 functions=$3 libraries=$4
shift 4
failed=0
for file in "$@"; do
  load_time=$("$objdump" -p "$file") || { echo "FAIL: $file cannot be read" >&2; failed=1; continue; }
  delayed=$("$import_tables" delayed "$file") || { echo "FAIL: $file: its delay imports cannot be read" >&2; failed=1; continue; }
  {
    awk '
      /^\tDLL Name: / { library = tolower($3); print "load", library; next }
      /^$/ { library = "" }
      library != "" && /^\t[0-9a-f]+\t/ { print "load", library, (NF >= 3 ? $3 : "#" $2) }' <<<"$load_time"
    awk '{ print "delay", tolower($1); print "delay", tolower($1), $2; if ($4 != "thunk") print "unbound", tolower($1), $2 }' <<<"$delayed"
  } | awk -v file="$(basename "$file")" -v functions="$functions" -v libraries="$libraries" '
    FILENAME == functions { if ($0 !~ /^(#|$)/) allowed[tolower($1 " " $2)] = 1; next }
    FILENAME == libraries { if ($0 !~ /^(#|$)/) how[tolower($1)] = $2; next }
    NF == 2 && !(($1, $2) in seen) {
      seen[$1, $2] = 1
      if ($1 == "load") ++loaded
      if (how[$2] != $1) {
        printf "FAIL: %s %s %s, which the list of system libraries (%s) does not give as a %s library%s\n", file,
          $1 == "load" ? "imports at load time" : "delay-loads", $2, libraries, $1,
          $1 == "load" ? ": the loader looks for it in the program'"'"'s folder first on a system that does not keep it among its known libraries" : ""
        bad = 1
      }
    }
    $1 == "unbound" {
      printf "FAIL: %s delay-loads %s from %s through a slot that holds no thunk: its first call jumps nowhere\n", file, $3, $2
      bad = 1
      next
    }
    NF == 3 && !(tolower($2 " " $3) in allowed) {
      printf "FAIL: %s imports %s from %s, which is not on the list of functions the oldest supported Windows has (%s)\n", file, $3, $2, functions
      bad = 1
    }
    END {
      if (!loaded) { printf "FAIL: %s lists no imports\n", file; bad = 1 }
      exit bad
    }' "$functions" "$libraries" - >&2 || failed=1
done
[ $failed -eq 0 ] && echo "imports of $# files checked"
exit $failed
