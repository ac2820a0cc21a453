#!/usr/bin/env bash
# Runs `vesk poll --help` on a pseudo-terminal of COLS columns and checks
# that its help is as wide as it should be there: no line wider than WIDEST,
# and some line wider than NARROWEST (so the width is used, not a fixed one).
#
#   help_width.sh VESK COLS WIDEST NARROWEST [COLUMNS]
set -euo pipefail
vesk=$1 cols=$2 widest=$3 narrowest=$4
columns_setting=${5:-}
if [[ -n $columns_setting ]]; then
  run="COLUMNS=$columns_setting"
else
  run="unset COLUMNS;"
fi
# `script` gives the program a terminal of its own; stty sets its size. The
# help may be styled there; the styling takes no column.
output=$(script -qec "stty cols $cols rows 50; $run '$vesk' poll --help" /dev/null | tr -d '\r' |
  sed 's/\x1b\[[0-9;]*m//g')
longest=$(awk '{ if (length($0) > max) max = length($0) } END { print max + 0 }' <<<"$output")
grep -q '^Usage: vesk poll' <<<"$output" || { echo "no help in: $output"; exit 1; }
if ((longest > widest || longest <= narrowest)); then
  echo "on a terminal of $cols columns${columns_setting:+ (COLUMNS=$columns_setting)}: longest line $longest columns, wanted $((narrowest + 1))..$widest"
  echo "$output"
  exit 1
fi
echo "on a terminal of $cols columns${columns_setting:+ (COLUMNS=$columns_setting)}: longest line $longest"
