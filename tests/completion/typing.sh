#!/usr/bin/env bash
# Completion as a person meets it: an interactive shell in a terminal (tmux),
# the completion file found where the shell looks for it, keys typed and the
# resulting line read back. Covers what the shells' own word handling does to
# a line: escaped spaces, `--option=value`, a word with `:` before the
# cursor, a quoted command word; descriptions shown; and the user's shell
# options, which completion must neither trip over nor change.
#
# The cases of cases.txt that say what Tab makes of the line are typed too.
#
#   typing.sh bash|zsh|fish|elvish SHARE_DIRS BIN_DIRS PROGRAMS
#
# (as for run_cases.sh)
set -uo pipefail
shell=$1
programs=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'stop_shell; rm -rf "$work"' EXIT
# shellcheck source=tmux_shell.sh
source "$here/tmux_shell.sh"
share=$(absolute_dirs "$2")
bin=$(absolute_dirs "$3")
source "$here/../terminal/expect.sh"
make_files_to_complete

# `typed` + Tab gives the words `wanted` (one `[word]` per line).
expect_words() {
  local name=$1 typed=$2 wanted=$3
  words_after_tab "$typed"
  local got=$tab_words
  if [[ $got == "$wanted" ]]; then
    echo "ok   $shell: $name"
  else
    echo "FAIL $shell: $name: typed '$typed', Tab gave:"
    printf '%s\n' "$got" | sed 's/^/  /'
    echo "  wanted:"
    printf '%s\n' "$wanted" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

# Elvish reads no backslash escapes, and names $HOME $E:HOME.
escapes=yes home='$HOME'
[[ $shell == elvish ]] && escapes='' home='$E:HOME'

line_cases() {
  local when=$1
  if [[ -n $escapes ]]; then
    expect_words "file name with a space $when" 'vesk new-alarm --message-file my\ n' \
      $'[vesk]\n[new-alarm]\n[--message-file]\n[my notes.txt]'
    expect_words "escaped word before the cursor $when" 'vesk l\ive pick' $'[vesk]\n[live]\n[pick-spec]'
  fi
  expect_words "--option=value $when" 'vesk new-alarm --message-file=ca' \
    $'[vesk]\n[new-alarm]\n[--message-file=cases.txt]'
  expect_words "10:30 before the cursor $when" 'vesk new-alarm me 10:30 --m' \
    $'[vesk]\n[new-alarm]\n[me]\n[10:30]\n[--message-file]'
  expect_words "quoted command word $when" "vesk 'list' --v" $'[vesk]\n[list]\n[--verbose]'
  expect_words "double-quoted word before the cursor $when" 'vesk "live" pick' $'[vesk]\n[live]\n[pick-spec]'
  expect_words "quoted --option=value $when" 'vesk new-alarm "--message-file=my n' \
    $'[vesk]\n[new-alarm]\n[--message-file=my notes.txt]'
  expect_words "path from ~ $when" 'vesk new-alarm --message-file ~/ca' \
    $'[vesk]\n[new-alarm]\n[--message-file]\n['"$work"'/cases.txt]'
  expect_words "path from $home $when" "vesk new-alarm --message-file $home/ca" \
    $'[vesk]\n[new-alarm]\n[--message-file]\n['"$work"'/cases.txt]'
  expect_words "subcommand $when" 'vesk live pick' $'[vesk]\n[live]\n[pick-spec]'
  # The parser refuses LIVE, so nothing is offered after it.
  expect_words "no subcommands after a refused word $when" 'vesk LIVE pick' $'[vesk]\n[LIVE]\n[pick]'
  table_cases "$when"
}

# The cases of cases.txt with a fourth field, the words Tab leaves
# (`[bk][--color=always]`); only those holding `=` where `only_equals` is set.
table_cases() {
  local when=$1 only_equals=${2-} line wanted unwanted typed
  while IFS='|' read -r line wanted unwanted typed; do
    [[ -z $line || $line == '#'* || -z $typed ]] && continue
    [[ " $programs " == *" ${line%% *} "* ]] || continue
    [[ -n $only_equals && $line != *=* ]] && continue
    [[ -z $escapes && $line == *\\* ]] && continue
    expect_words "'$line' $when" "$line" "$(sed 's/\]\[/]\n[/g' <<<"$typed")"
  done <"$here/cases.txt"
}

# What the shell holds that completion could leave behind: variables,
# functions and options.
state_command() {
  case $shell in
    bash) echo "{ declare -p; declare -F; shopt -p; echo \"\$-\"; } | grep -vE '^declare (-[a-zA-Z-]+ )?(_|BASH_[A-Z]+|COMP_[A-Z]+|COMPREPLY|FUNCNAME|LINENO|RANDOM|SECONDS|SRANDOM|EPOCH[A-Z]+|PIPESTATUS|HISTCMD)(=|\$)' >$1" ;;
    zsh) echo "{ print -l \${(k)parameters}; print -l \${(k)functions} | grep -v '^_'; print -l \${(k)functions} | grep vesk; setopt; } | sort >$1" ;;
    fish) echo "begin; set -n; functions -a -n; end | string match -v -r '^(_|CMD_DURATION|history|status|fish_pid|last_pid|COLUMNS|LINES|fish_kill_signal|pipestatus|__fish_.*)\$' >$1" ;;
    # (Elvish keeps a module's names in its own namespace.)
    elvish) echo "all [(e:env) (keys \$edit:completion:arg-completer) (pwd)] | to-lines | e:sort >$1" ;;
  esac
}

start_shell
run_at_prompt "$(state_command "$work/before")"

case $shell in
  bash)
    user_options='shopt -s nocasematch failglob nullglob; set -u; IFS=:'
    restore_options="shopt -u nocasematch failglob nullglob; set +u; IFS=\$' \\t\\n'"
    ;;
  zsh)
    user_options='setopt nocasematch nullglob nounset; IFS=:'
    restore_options="unsetopt nocasematch nullglob nounset; IFS=\$' \\t\\n\\0'"
    ;;
  fish | elvish) user_options='' ;;
esac

line_cases "(default options)"
if [[ -n $user_options ]]; then
  run_at_prompt "$user_options"
  line_cases "(the user's options)"
fi

# bash: with `=` no word break, readline's word is the whole `--option=value`.
if [[ $shell == bash ]]; then
  run_at_prompt 'saved_breaks=$COMP_WORDBREAKS; COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}'
  expect_words "--option=value with = no word break" 'vesk new-alarm --message-file=ca' \
    $'[vesk]\n[new-alarm]\n[--message-file=cases.txt]'
  table_cases "(= no word break)" only-equals
  run_at_prompt 'COMP_WORDBREAKS=$saved_breaks; unset saved_breaks'
fi

# fish: a file name holding a line feed is one candidate, inserted escaped.
if [[ $shell == fish ]]; then
  touch "$work/new"$'\n'"line.txt"
  shown_after_tab 'vesk new-alarm --message-file new' 'new\nline.txt'
  expect "fish: a file name with a line feed is one candidate" "$shown" contains 'new\nline.txt'
fi

# A file name holding a line feed after `@`: bash puts it on the line in its
# $'\n' form; fish, whose candidates are lines, offers nothing of it.
if [[ $shell == bash || $shell == fish ]] && [[ " $programs " == *" bk "* ]]; then
  touch "$work/j1"$'\n'"l.args"
  if [[ $shell == bash ]]; then
    shown_after_tab 'bk @j' "bk \$'@j1\\nl.args'"
    expect "bash: a file name with a line feed after @ is quoted" "$shown" contains "bk \$'@j1\\nl.args'"
  else
    expect_words "a file name with a line feed after @ leaves the line" 'bk @j' $'[bk]\n[@j]'
  fi
  rm "$work/j1"$'\n'"l.args"
fi

# Completion leaves nothing behind but the one function the file defines,
# and changes none of the user's options (set back to what they were).
[[ -n $user_options ]] && run_at_prompt "$restore_options"
run_at_prompt "$(state_command "$work/after")"
# (fish loads the function on first use; the others when the file is read.)
left=$(diff "$work/before" "$work/after" | grep -vxE "> __(${programs// /|})_complete")
expect "$shell: completion leaves nothing behind" "$left" lacks '>'
expect "$shell: completion changes nothing" "$left" lacks '<'

# Completion never complains: no message from the completion file or its
# function appears on the terminal.
complaints=$(screen | grep -E '_vesk|__vesk_complete|vesk\.fish|vesk\.elv|bash: |zsh: |Exception' || true)
if [[ -n $complaints ]]; then
  echo "FAIL $shell: completion printed messages:"
  printf '%s\n' "$complaints" | sed 's/^/  /'
  failures=$((failures + 1))
else
  echo "ok   $shell: completion prints no message"
fi

# Descriptions, where the shell shows them; in zsh, subcommands and options
# are listed under headings of their own where the user asks for headings.
if [[ $shell != bash ]]; then
  [[ $shell == zsh ]] && run_at_prompt "zstyle ':completion:*:descriptions' format '== %d'"
  for typed in 'vesk list --' 'vesk li'; do
    if [[ $typed == *-- ]]; then
      shown_after_tab "$typed" 'Include offline perches alongside online ones'
    else
      shown_after_tab "$typed" 'List active working perches'
    fi
    if [[ $typed == *-- ]]; then
      expect "$shell: options are listed with their descriptions" "$shown" contains 'Include offline perches alongside online ones'
      [[ $shell == zsh ]] && expect "zsh: options are listed under their heading" "$shown" contains $'\n== option\n'
    else
      expect "$shell: commands are listed with their descriptions" "$shown" contains 'List active working perches'
      [[ $shell == zsh ]] && expect "zsh: subcommands are listed under their heading" "$shown" contains $'\n== subcommand\n'
    fi
  done
fi

echo "$shell: $failures failures"
((failures == 0))
