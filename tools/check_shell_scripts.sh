#!/usr/bin/env bash
# Checks the completion scripts the engine writes with ShellCheck: each
# script in src/argparse/shells/ that ShellCheck reads, with its marks filled
# as the engine fills them for a program named `tool` (the marks themselves
# are no shell: `@VAR=bash` would read as a command). ShellCheck knows sh,
# bash, dash and ksh only: the zsh, fish and Elvish scripts are not checked.
# A rule is disabled on a line by a `# shellcheck disable=...` line above it,
# saying why; the build leaves such lines out of the script it embeds.
# Exits 77 (skipped) when ShellCheck is not installed.
#
#   tools/check_shell_scripts.sh [SOURCE_ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
command -v shellcheck >/dev/null || { echo "shellcheck is not installed"; exit 77; }

filled=$(mktemp -d)
trap 'rm -rf "$filled"' EXIT
status=0
for script in src/argparse/shells/bash.bash; do
  mkdir -p "$filled/$(dirname "$script")"
  sed -e 's/@F/_tool/g' -e 's/@VAR/TOOL_COMPLETE/g' -e "s/@ROOT/'tool'/g" -e 's/@NAME/tool/g' \
    "$root/$script" >"$filled/$script"
  # Run from the copy's folder so that messages name the file in the tree.
  (cd "$filled" && shellcheck --shell=bash --norc "$script") || status=1
done
exit "$status"
