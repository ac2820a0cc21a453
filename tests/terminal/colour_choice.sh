#!/usr/bin/env bash
# A program's own `--color=WHEN` as a person sees it: `always` and `never`
# over the variables and the terminal, `auto` by them; a refused line shown
# by what the words before the refusal chose.
#
#   colour_choice.sh BK
set -euo pipefail
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
bk=$1
usage_styled="${esc}[1m${esc}[4mUsage:${esc}[0m ${esc}[1mbk${esc}[0m"
unexpected_styled="${esc}[1m${esc}[31merror:${esc}[0m unexpected argument '${esc}[33m--bogus${esc}[0m' found"
warning_styled="${esc}[33mwarning:${esc}[0m the command 'backup' is deprecated"

on_terminal() {  # ENV... -- ARGS...: what the terminal received
  local settings=()
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  local command="env -u NO_COLOR -u CLICOLOR_FORCE -u CLICOLOR ${settings[*]} '$bk'"
  local word
  for word in "$@"; do command+=" '$word'"; done
  { script -qec "$command" /dev/null || true; } | tr -d '\r'
}

piped() {  # ENV... -- ARGS...: what a pipe received, both streams
  local settings=()
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  { env -u NO_COLOR -u CLICOLOR_FORCE -u CLICOLOR "${settings[@]}" "$bk" "$@" 2>&1 || true; } | cat
}

out=$(piped CLICOLOR_FORCE=1 -- --color=never --help)
expect "never wins over CLICOLOR_FORCE" "$out" lacks "$esc"
out=$(piped -- --color=always --help)
expect "always colours a pipe" "$out" contains "$usage_styled"
out=$(piped NO_COLOR=1 -- --color=always --bogus)
expect "always wins over NO_COLOR, for an error after it" "$out" contains "$unexpected_styled"
out=$(on_terminal TERM=xterm -- --color=never --bogus)
expect "never keeps a terminal's error plain" "$out" lacks "$esc"
out=$(piped -- --color=always backup src --dest d)
expect "a warning is coloured by the choice" "$out" contains "$warning_styled"
expect "the record is not" "$out" contains "Bk { verbose: 0, color: Some(always)"

# auto, or a choice the line does not make, leaves it to the variables.
out=$(on_terminal TERM=xterm -- --color=auto --help)
expect "auto colours a terminal" "$out" contains "$usage_styled"
out=$(on_terminal TERM=xterm NO_COLOR=1 -- --color=auto --help)
expect "auto follows NO_COLOR" "$out" lacks "$esc"
out=$(piped -- --color=auto --help)
expect "auto leaves a pipe plain" "$out" lacks "$esc"
out=$(piped CLICOLOR_FORCE=1 -- --color=auto --help)
expect "auto follows CLICOLOR_FORCE" "$out" contains "$usage_styled"
out=$(on_terminal TERM=xterm -- --bogus --color=never)
expect "a choice after the refused word is not read" "$out" contains "$unexpected_styled"
out=$(piped CLICOLOR_FORCE=1 -- --color=sometimes --help)
expect "a refused choice is auto" "$out" contains "${esc}[31merror:${esc}[0m invalid value '${esc}[33msometimes"
out=$(piped CLICOLOR_FORCE=1 -- --color never --help)
expect "so is one without the = it needs" "$out" contains "${esc}[31merror:${esc}[0m equal sign is needed"

words=$(mktemp)
trap 'rm -f "$words"' EXIT
printf '%s\n' --color=never --bogus >"$words"
out=$(on_terminal TERM=xterm -- "@$words")
expect "a choice in an argument file counts" "$out" lacks "$esc"

((failures == 0))
