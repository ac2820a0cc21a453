#!/usr/bin/env bash
# Runs the commands of README.md as a reader would paste them: every `sh`
# block in order, in one bash session started at the top of the tree, and
# every `zsh` and `fish` block, at its place, in that shell. Then takes back
# what they installed (the files `cmake --install` wrote, the packages),
# so that the machine is as before.
#
#   tools/run_readme.sh [--print]    (--print: show the script, run nothing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

script=$(awk '
  /^```(sh|zsh|fish)$/ { shell = substr($0, 4); n++; if (shell != "sh") print shell " <<'"'"'README_" n "'"'"'"; next }
  /^```/ && shell != "" { if (shell != "sh") print "README_" n; shell = ""; next }
  shell != "" { print }
' "$root/README.md")

if [[ ${1:-} == --print ]]; then
  printf '%s\n' "$script"
  exit 0
fi

undo() {
  local manifest=$root/build/install_manifest.txt
  if [[ -f $manifest ]]; then
    xargs -d '\n' rm -f <"$manifest"
  fi
  local sudo_prefix=()
  [[ $(id -u) -ne 0 ]] && sudo_prefix=(sudo)
  if dpkg -s vesk >/dev/null 2>&1 || dpkg -s vesk-dev >/dev/null 2>&1; then
    "${sudo_prefix[@]}" apt-get remove -y -qq vesk vesk-dev >/dev/null
  fi
}
trap undo EXIT
cd "$root"
bash -euxo pipefail -c "$script"
echo "README: every command ran"
