#!/usr/bin/env bash
# The ShellCheck check fails, naming the rule, on a copy of the bash script
# that has lost its `# shellcheck disable` lines (the script as the build
# embeds it) or gained a fault (an unquoted expansion).
set -euo pipefail
root=$1
command -v shellcheck >/dev/null || { echo "shellcheck is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=src/argparse/shells/bash.bash
for change in 'without exceptions:SC2086' 'with a fault:SC2086'; do
  rm -rf "$work/tree" && mkdir -p "$work/tree/src/argparse"
  cp -r "$root/src/argparse/shells" "$work/tree/src/argparse/"
  case $change in
    without*) grep -v '^[[:space:]]*# shellcheck ' "$root/$script" >"$work/tree/$script" ;;
    with*) sed -i 's|^  return 0$|  printf %s $cur\n  return 0|' "$work/tree/$script" ;;
  esac
  cmp -s "$root/$script" "$work/tree/$script" && echo "the copy $change is the script itself" && exit 1
  if "$root/tools/check_shell_scripts.sh" "$work/tree" >"$work/out" 2>&1; then
    echo "the check let the script through ${change%%:*}" && exit 1
  fi
  grep -q "${change#*:}" "$work/out" || { cat "$work/out" && exit 1; }
done
echo "refused both"
