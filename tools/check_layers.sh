#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it, or of a layer
# beside it. The layers, from the bottom: the Unicode helpers, the engine,
# the typed layer, then the terminal layer and vesk's grammar side by side,
# then the programs (the front end and the documents' writer). A file's layer
# is the folder it is in (src/LAYER/ or include/vesk/LAYER/); an include names
# a layer by its path (<vesk/LAYER/...>, or "../LAYER/..." from a source).
#
#   tools/check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

rank() {
  case $1 in
    unicode) echo 0 ;;
    argparse) echo 1 ;;
    typed) echo 2 ;;
    terminal | cli) echo 3 ;;
    front_end | docs) echo 4 ;;
    *) echo '' ;;
  esac
}

# The layer of a path inside the tree, or nothing.
layer_of() {
  case $1 in
    src/*/*) local rest=${1#src/} && echo "${rest%%/*}" ;;
    include/vesk/*/*) local rest=${1#include/vesk/} && echo "${rest%%/*}" ;;
    *) echo '' ;;
  esac
}

failures=0
checked=0
while IFS= read -r file; do
  own=$(layer_of "$file")
  own_rank=$(rank "$own")
  [[ -n $own_rank ]] || continue
  while IFS= read -r line; do
    number=${line%%:*}
    target=${line#*:}
    case $target in
      '<vesk/'*) target_path=include/${target#<} target_path=${target_path%>} ;;
      '"'*) target_path=$(realpath -m --relative-to=. "$(dirname "$file")/$(echo "$target" | tr -d '"')") ;;
      *) continue ;;
    esac
    other=$(layer_of "$target_path")
    [[ -n $other && $other != "$own" ]] || continue
    other_rank=$(rank "$other")
    checked=$((checked + 1))
    if [[ -z $other_rank || $other_rank -ge $own_rank ]]; then
      echo "$file:$number: the $own layer includes $target, of the $other layer, which is not below it"
      failures=$((failures + 1))
    fi
  done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<vesk/[^>]+>|"[^"]+")' "$file" |
    sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*/\1:/')
done < <(find src include -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' -o -name '*.in' \) | sort)

if ((checked == 0)); then
  echo "no include between layers was found under $root: the check read nothing" >&2
  exit 1
fi
if ((failures > 0)); then
  echo "$failures include(s) reach a layer that is not below" >&2
  exit 1
fi
echo "every include between layers ($checked) reaches a layer below"
