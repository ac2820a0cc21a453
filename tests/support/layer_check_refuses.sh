#!/usr/bin/env bash
# The layer check refuses an include that reaches up (the engine including the
# terminal layer) or sideways (the grammar including the terminal layer), in a
# copy of the tree, and names the file and line.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for bad in 'src/argparse/text.cpp:#include <vesk/terminal/run.hpp>' 'src/cli/render.cpp:#include "../terminal/utf16.hpp"'; do
  rm -rf "$work/tree" && mkdir "$work/tree"
  cp -r "$root/src" "$root/include" "$work/tree/"
  file=${bad%%:*}
  printf '%s\n' "${bad#*:}" >>"$work/tree/$file"
  if "$root/tools/check_layers.sh" "$work/tree" >"$work/out" 2>&1; then
    echo "the check let through: ${bad#*:} in $file" && exit 1
  fi
  grep -q "^$file:[0-9]*: " "$work/out" || { cat "$work/out" && exit 1; }
done
echo "refused both"
