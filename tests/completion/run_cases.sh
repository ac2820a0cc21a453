#!/usr/bin/env bash
# Runs the completion cases of cases.txt in one shell, through the completion
# file as that shell finds it in an installed layout.
#
#   run_cases.sh bash|zsh|fish SHARE_DIR BIN_DIR
#
# SHARE_DIR is a share/ folder holding bash-completion/completions/vesk,
# zsh/vendor-completions/_vesk and fish/vendor_completions.d/vesk.fish;
# BIN_DIR holds the vesk front end, which answers what the files ask.
set -uo pipefail
export shell=$1
export share=$(cd "$2" && pwd)
export here=$(cd "$(dirname "$0")" && pwd)
export bin=$(cd "$3" && pwd)
PATH=$bin:$PATH
cd "$here"  # file names are completed from here

# What the shell offers for the line typed so far, one per line: bash's
# through readline's listing in an interactive bash, zsh's as they reach
# compadd in an interactive zsh, fish's through its completion engine (which
# gives a value attached with `=` with its option; the option is left out).
if [[ $shell == bash ]]; then
  work=$(mktemp -d)
  trap 'stop_shell; rm -rf "$work"' EXIT
  source "$here/tmux_shell.sh"
  start_shell
  run_at_prompt "cd '$here'"
fi
# Sets `offers`. (Not run in a subshell: the bash terminal counts markers.)
offered() {
  local line=$1
  case $shell in
    bash)
      listed_by_readline "$line"
      offers=$listed
      ;;
    zsh)
      offers=$(timeout 30 zsh -f "$here/zsh_complete.zsh" "$share/zsh/vendor-completions" "$line")
      ;;
    fish)
      offers=$(timeout 30 fish --no-config -c 'set -p fish_complete_path $argv[1]; complete -C $argv[2]' \
        "$share/fish/vendor_completions.d" "$line" | cut -f1 | sed -E 's/^--[^=]+=//')
      ;;
  esac
}

failures=0
count=0
while IFS='|' read -r line wanted unwanted; do
  [[ -z $line || $line == '#'* ]] && continue
  count=$((count + 1))
  offered "$line"
  got=$(sort -u <<<"$offers")
  problems=()
  for word in $wanted; do
    grep -qxF -- "$word" <<<"$got" || problems+=("missing '$word'")
  done
  for word in $unwanted; do
    grep -qxF -- "$word" <<<"$got" && problems+=("offers '$word'")
  done
  if ((${#problems[@]} > 0)); then
    failures=$((failures + 1))
    echo "$shell: '$line': ${problems[*]}"
    echo "  offered: $(tr '\n' ' ' <<<"$got")"
  fi
done <"$here/cases.txt"
echo "$shell: $((count - failures)) of $count cases passed"
((failures == 0))
