#!/usr/bin/env bash
# Runs the completion cases of cases.txt in one shell, through the completion
# files as that shell finds them in an installed layout: what the shell
# offers for each line.
#
#   run_cases.sh bash|zsh|fish|elvish SHARE_DIRS BIN_DIRS PROGRAMS
#
# SHARE_DIRS are share/ folders (`:` between them) holding
# bash-completion/completions/NAME, zsh/vendor-completions/_NAME,
# fish/vendor_completions.d/NAME.fish and elvish/lib/completions/NAME.elv;
# BIN_DIRS (`:` between them) hold the programs, which answer what the files
# ask. Cases of programs not among
# PROGRAMS (space between them) are left out, and in Elvish, which reads no
# backslash escapes, the lines holding one.
set -uo pipefail
export shell=$1
export here=$(cd "$(dirname "$0")" && pwd)
export programs=$4
work=$(mktemp -d)
# shellcheck source=tmux_shell.sh
source "$here/tmux_shell.sh"
export share=$(absolute_dirs "$2")
export bin=$(absolute_dirs "$3")
PATH=$bin:$PATH
make_files_to_complete
cd "$work"  # file names are completed from here
trap 'stop_shell; rm -rf "$work"' EXIT

folders() { tr ':' '\n' <<<"$share" | sed "s|\$|/$1|" | paste -sd:; }

# What the shell offers for the line typed so far, one per line: bash's
# through readline's listing in an interactive bash, zsh's as they reach
# compadd in an interactive zsh, fish's through its completion engine,
# Elvish's as its matcher keeps them in an interactive Elvish.
# Each is compared from after a leading `--option=` or `-o=`, and without
# a directory's trailing `/`, as the shells list them differently.
if [[ $shell == bash || $shell == elvish ]]; then
  start_shell
fi
# Sets `offers`. (Not run in a subshell: the bash terminal counts markers.)
offered() {
  local line=$1
  case $shell in
    bash)
      listed_by_readline "$line"
      # After a listing of nothing, readline's next M-? can list nothing
      # too: an empty listing is taken only when it comes twice.
      [[ -z $listed ]] && listed_by_readline "$line"
      offers=$listed
      ;;
    zsh)
      # A file name reaches compadd quoted as it is inserted after `\ `.
      offers=$(timeout 120 zsh -f "$here/zsh_complete.zsh" "$(folders zsh/vendor-completions)" "$line" |
        sed -E 's/\\(.)/\1/g')
      ;;
    fish)
      offers=$(timeout 120 fish --no-config -c 'set -p fish_complete_path (string split : $argv[1]); complete -C $argv[2]' \
        "$(folders fish/vendor_completions.d)" "$line" | cut -f1)
      ;;
    elvish)
      type_seen "$line"
      elvish_tab
      offers=$(<"$work/offered")
      drop_line
      ;;
  esac
  offers=$(sed -E 's/^-[^=]+=//; s|/$||' <<<"$offers")
}

failures=0
count=0
skipped=0
check_case() {
  local line=$1 wanted=$2 unwanted=$3 when=$4
  count=$((count + 1))
  offered "$line"
  local got problems=() word
  local -a wanted_words unwanted_words
  # Split at spaces; `\ ` is a space inside a word.
  read -a wanted_words <<<"$wanted"
  read -a unwanted_words <<<"$unwanted"
  got=$(sort -u <<<"$offers")
  for word in "${wanted_words[@]}"; do
    grep -qxF -- "$word" <<<"$got" || problems+=("missing '$word'")
  done
  for word in "${unwanted_words[@]}"; do
    grep -qxF -- "$word" <<<"$got" && problems+=("offers '$word'")
  done
  if ((${#problems[@]} > 0)); then
    failures=$((failures + 1))
    echo "$shell: '$line'$when: ${problems[*]}"
    echo "  offered: $(tr '\n' ' ' <<<"$got")"
  fi
}

while IFS='|' read -r line wanted unwanted _typed; do
  [[ -z $line || $line == '#'* ]] && continue
  if [[ " $programs " != *" ${line%% *} "* || ($shell == elvish && $line == *\\*) ]]; then
    skipped=$((skipped + 1))
    continue
  fi
  check_case "$line" "$wanted" "$unwanted" ""
  # bash: a value after `=` again with `=` no word break.
  if [[ $shell == bash && $line == *=* ]]; then
    run_at_prompt 'saved_breaks=$COMP_WORDBREAKS; COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}'
    check_case "$line" "$wanted" "$unwanted" " (= no word break)"
    run_at_prompt 'COMP_WORDBREAKS=$saved_breaks; unset saved_breaks'
  fi
done <"$here/cases.txt"
echo "$shell: $((count - failures)) of $count cases passed ($skipped left out: programs not built, or escapes the shell does not read)"
((failures == 0 && count > 0))
