#!/usr/bin/env bash
# Configures and builds the given trees (windows, windows32, native, bench, fuzz; default: windows
# native). windows32 is the whole Windows tree cross-built as the 32-bit programs the tool ships as,
# for machines whose Windows tree is the 64-bit twin: built and linked, its tests never run there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
cd "$TAVIN_ROOT"
trees=("$@")
[ ${#trees[@]} -gt 0 ] || trees=(windows native)
# A cold build (CI) precompiles the heaviest headers and compiles sources in batches; a developer's
# tree keeps what ccache shares.
options=()
[ "${CI:-}" != true ] || options+=(-DTAVIN_PCH=ON -DTAVIN_UNITY=ON)
# The 32-bit tree beside a 64-bit twin is only compiled, never run or edited there: per-file objects
# gain it nothing, so it is built as a cold build is, on every machine. It is there to show what a
# 32-bit compiler refuses, so it skips the optimiser, which takes most of a batch's time; a machine
# that runs 32-bit programs builds and tests the optimised 32-bit tree itself.
cold=(-DTAVIN_PCH=ON -DTAVIN_UNITY=ON "-DCMAKE_CXX_FLAGS_RELEASE=-O0 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O0 -DNDEBUG")
for t in "${trees[@]}"; do
  tree_options=("${options[@]}")
  [ "$t" != windows32 ] || tree_options=("${cold[@]}")
  if [ ! -f "build/$t/CMakeCache.txt" ] ||
     { [ "$t" = windows32 ] && ! grep -q '^CMAKE_CXX_FLAGS_RELEASE:STRING=-O0 -DNDEBUG$' "build/$t/CMakeCache.txt"; }; then
    cmake --preset "$t" "${tree_options[@]}" >/dev/null || { echo "build: configuring $t failed" >&2; exit 1; }
  fi
  cmake --build --preset "$t" || { echo "build: building $t failed" >&2; exit 1; }
done
