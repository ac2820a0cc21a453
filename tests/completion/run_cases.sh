#!/usr/bin/env bash
# Runs the completion cases of cases.txt in one shell, through the completion
# file as that shell finds it in an installed layout.
#
#   run_cases.sh bash|zsh|fish SHARE_DIR BIN_DIR
#
# SHARE_DIR is a share/ folder holding bash-completion/completions/vesk,
# zsh/vendor-completions/_vesk and fish/vendor_completions.d/vesk.fish;
# BIN_DIR holds the vesk front end, which fish wants on the PATH before it
# loads the program's completions.
set -uo pipefail
export shell=$1
export share=$(cd "$2" && pwd)
export here=$(cd "$(dirname "$0")" && pwd)
PATH=$(cd "$3" && pwd):$PATH
cd "$here"  # file names are completed from here

# What the shell offers for the line typed so far, one per line.
offered() {
  local line=$1
  case $shell in
    bash)
      bash --norc --noprofile -c '
        share=$1 line=$2
        if [[ -r /usr/share/bash-completion/bash_completion ]]; then
          # Found by name where bash-completion looks, as when installed.
          source /usr/share/bash-completion/bash_completion
          XDG_DATA_DIRS=$share __load_completion vesk || exit 3
        else
          source "$share/bash-completion/completions/vesk"
        fi
        read -ra COMP_WORDS <<<"$line"
        [[ $line == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
        "$(complete -p vesk | sed -E "s/.*-F ([^ ]+).*/\1/")" vesk "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$share" "$line"
      ;;
    zsh)
      zsh -f "$here/zsh_complete.zsh" "$share/zsh/vendor-completions" "$line"
      ;;
    fish)
      fish --no-config -c 'set -p fish_complete_path $argv[1]; complete -C $argv[2]' \
        "$share/fish/vendor_completions.d" "$line" | cut -f1
      ;;
  esac
}

failures=0
count=0
while IFS='|' read -r line wanted unwanted; do
  [[ -z $line || $line == '#'* ]] && continue
  count=$((count + 1))
  got=$(export -f offered; timeout 30 bash -c 'offered "$1"' _ "$line" | sort -u)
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
