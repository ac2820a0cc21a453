#!/usr/bin/env bash
# Colour as a person sees it: the front end run on a pseudo-terminal (by
# `script`) and into a pipe, under the variables that decide colour.
#
#   colour.sh VESK
set -euo pipefail
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
vesk=$1
error_styled="${esc}[1m${esc}[31merror:${esc}[0m unrecognized subcommand '${esc}[33msned${esc}[0m'"
tip_styled="${esc}[32mtip:${esc}[0m a similar subcommand exists: '${esc}[32msend${esc}[0m'"
usage_styled="${esc}[1m${esc}[4mUsage:${esc}[0m ${esc}[1mvesk${esc}[0m ${esc}[1mpoll${esc}[0m"

on_terminal() {  # ENV... -- ARGS...: what the terminal received
  local settings=()
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  local command="env -u NO_COLOR -u CLICOLOR_FORCE -u CLICOLOR ${settings[*]} '$vesk'"
  local word
  for word in "$@"; do command+=" '$word'"; done
  { script -qec "$command" /dev/null || true; } | tr -d '\r'
}

out=$(on_terminal TERM=xterm -- sned x)
expect "an error on a terminal is coloured" "$out" contains "$error_styled"
expect "the tip and its suggestion are green" "$out" contains "$tip_styled"
out=$(on_terminal TERM=xterm -- poll --help)
expect "help on a terminal has styled headings" "$out" contains "$usage_styled"
expect "option names are bold" "$out" contains "${esc}[1m--timeout${esc}[0m <TIMEOUT>"
out=$(on_terminal TERM=xterm NO_COLOR=1 -- sned x)
expect "NO_COLOR turns colour off" "$out" lacks "$esc"
out=$(on_terminal TERM=xterm NO_COLOR= -- sned x)
expect "an empty NO_COLOR does not" "$out" contains "$error_styled"
out=$(on_terminal TERM=dumb -- poll --help)
expect "TERM=dumb turns colour off" "$out" lacks "$esc"
out=$(on_terminal TERM=xterm NO_COLOR=1 CLICOLOR_FORCE=1 -- sned x)
expect "NO_COLOR wins over CLICOLOR_FORCE" "$out" lacks "$esc"
out=$(on_terminal TERM=xterm -- hook-check)
expect "a record is never styled" "$out" lacks "$esc"

out=$(env -u NO_COLOR -u CLICOLOR_FORCE TERM=xterm "$vesk" sned x 2>&1 | cat || true)
expect "a pipe gets no colour" "$out" lacks "$esc"
out=$(env -u NO_COLOR CLICOLOR_FORCE=1 TERM=dumb "$vesk" sned x 2>&1 | cat || true)
expect "CLICOLOR_FORCE colours a pipe" "$out" contains "$error_styled"
out=$(env -u NO_COLOR CLICOLOR_FORCE=0 "$vesk" sned x 2>&1 | cat || true)
expect "CLICOLOR_FORCE=0 does not" "$out" lacks "$esc"

# A word of the command line shows escaped, whatever the styling.
out=$(on_terminal TERM=xterm -- "${esc}[2Jsned")
expect "a word's own escape sequence is escaped" "$out" contains "'${esc}[33m\\u{1b}[2Jsned${esc}[0m'"

((failures == 0))
