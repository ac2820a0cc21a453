#!/usr/bin/env bash
# Compares the start-up of the vesk front end running `vesk hook-check` with
# that of an empty C program built by the same compiler with the same flags,
# interleaved over RUNS runs each (default 1000). Prints the ratio of medians.
#
#   tools/compare_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-1000}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target vesk >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The C compiler of the same family as the build's C++ compiler.
cxx=$(grep -E '^CMAKE_CXX_COMPILER:' "$build/CMakeCache.txt" | cut -d= -f2)
case $cxx in
  *clang++*) cc=${cxx/clang++/clang} ;;
  *g++*) cc=${cxx/g++/gcc} ;;
  *) cc=${CC:-cc} ;;
esac
# Same optimisation, hardening and runtime linking as the front end.
"$cc" -Os -ffunction-sections -fdata-sections -fPIE -pie -fstack-protector-strong -D_FORTIFY_SOURCE=2 -static-libgcc \
  -Wl,--gc-sections -Wl,-O1 -Wl,--as-needed -Wl,-z,pack-relative-relocs -Wl,-z,relro -Wl,-z,now \
  -o "$work/empty" "$root/tools/startup/empty.c"
"$cc" -O2 -o "$work/ab" "$root/tools/startup/ab.c"
strip -o "$work/vesk" "$build/src/vesk"
strip "$work/empty"
echo "vesk stripped: $(stat -c %s "$work/vesk") bytes"
"$work/ab" "$runs" "$work/empty" -- "$work/vesk" hook-check
