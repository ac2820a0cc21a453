#!/usr/bin/env bash
# CPU seconds and peak memory of compiling, at -O2, side by side in one run
# and ROUNDS times (default 3), interleaved so that a load on the machine
# falls on every unit alike:
#   records    a unit that only includes vesk's records (the floor)
#   grammar    vesk's grammar, src/cli/parse.cpp
#   backup     examples/backup/main.cpp, a program of a dozen options
#   cli11      vesk's grammar declared with CLI11 (where CLI11 is installed)
#
#   tools/measure_compile_time.sh [BUILD_DIR] [ROUNDS]
# BUILD_DIR holds the generated include/vesk/version.hpp (configure first).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-3}
cxx=${CXX:-g++}
flags=(-std=c++20 -O2 -DNDEBUG -I"$root/include" -I"$build/include")
units=(records:bench/compile_time/records_only.cpp grammar:src/cli/parse.cpp backup:examples/backup/main.cpp)
if echo '#include <CLI/CLI.hpp>' | "$cxx" -std=c++20 -fsyntax-only -x c++ - 2>/dev/null; then
  units+=(cli11:bench/compile_time/cli11_grammar.cpp)
else
  echo "CLI11 not installed (Debian: libcli11-dev): its figure is left out" >&2
fi
printf '%-8s' round
for unit in "${units[@]}"; do printf '%-22s' "${unit%%:*}"; done
printf '\n'
for round in $(seq "$rounds"); do
  printf '%-8s' "$round"
  for unit in "${units[@]}"; do
    figure=$(/usr/bin/time -f '%U %S %M' "$cxx" "${flags[@]}" -c "$root/${unit#*:}" -o /dev/null 2>&1 >/dev/null |
      tail -n 1)
    read -r user system kilobytes <<<"$figure"
    printf '%-22s' "$(awk -v u="$user" -v s="$system" -v k="$kilobytes" 'BEGIN { printf "%.2f s %d MB", u + s, k / 1024 }')"
  done
  printf '\n'
done
