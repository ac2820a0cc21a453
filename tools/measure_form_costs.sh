#!/usr/bin/env bash
# What a program pays for each form it declares: builds the programs of
# tools/budget (the same small program, one form more in each) as the
# examples are built, again with unused sections collected (the libraries
# too: -ffunction-sections -fdata-sections, -Wl,--gc-sections), and again
# so with the C++ runtime linked in (-static-libstdc++, as the front end
# is), and prints a Markdown table: text in each build and what it adds to
# the plain program's; of the last build, the forms the symbol table holds
# (tools/check_budget.sh --forms), the libraries needed and start-up against
# the plain program, a ratio of interleaved medians over RUNS runs each
# (default 1000); then the plain program against an empty C program.
#
#   tools/measure_form_costs.sh [WORK_DIR] [RUNS]    (default WORK_DIR: build-forms)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build-forms}
runs=${2:-1000}
forms=(plain floats files completion env)

build() {
  local dir=$1
  shift
  cmake -S "$root/tools/budget" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVESK_SOURCE_DIR="$root" "$@" >/dev/null
  cmake --build "$dir" -j"${JOBS:-2}" --target "${forms[@]/#/pack-}" >/dev/null
}
build "$work/examples"
sections=("-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections")
build "$work/sections" "${sections[@]}" "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections"
build "$work/static" "${sections[@]}" "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections -static-libstdc++ -static-libgcc"
cc -O2 -o "$work/ab" "$root/tools/startup/ab.c"
cc -O2 -o "$work/empty" "$root/tools/startup/empty.c"

text() { size "$1" | awk 'NR == 2 { print $1 }'; }
# Text of `form`'s program built in `dir`, and what it adds to the plain one's.
text_and_more() {
  local dir=$1 form=$2 plain
  plain=$(text "$dir/pack-plain")
  if [[ $form == plain ]]; then echo "$plain"; else echo "$(text "$dir/pack-$form") (+$(($(text "$dir/pack-$form") - plain)))"; fi
}
ratio() { "$work/ab" "$runs" "$@" | sed -n 's/^ratio B\/A: //p'; }

echo "| program | text, built as the examples | sections collected | C++ runtime linked in too | holds | needs | start-up vs plain |"
echo "|---|---|---|---|---|---|---|"
for form in "${forms[@]}"; do
  program=$work/static/pack-$form
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v '^ld-linux' | paste -sd, | sed 's/,/, /g')
  held=$("$root/tools/check_budget.sh" --forms "$program" | paste -sd, | sed 's/,/, /g')
  echo "| ${form/plain/plain program} | $(text_and_more "$work/examples" "$form") |" \
    "$(text_and_more "$work/sections" "$form") | $(text_and_more "$work/static" "$form") | ${held:-none} |" \
    "$needed | $(ratio "$work/static/pack-plain" x -- "$program" x)x |"
done
echo
echo "plain program against an empty C program: $(ratio "$work/empty" -- "$work/examples/pack-plain" x)x" \
  "built as the examples, $(ratio "$work/empty" -- "$work/static/pack-plain" x)x with the C++ runtime linked in"
