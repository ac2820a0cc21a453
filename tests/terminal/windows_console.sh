#!/usr/bin/env bash
# The Windows front end on a console, under wine on a pseudo-terminal (made
# by `script`): colour through the console's virtual-terminal mode, under
# the same variables as elsewhere, help as wide as the console, and
# non-ASCII text shown as text.
#
#   windows_console.sh VESK_EXE EMULATOR...
set -euo pipefail
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
vesk=$1
shift
emulator=$*

on_console() {  # COLUMNS_OF_THE_TERMINAL ENV... -- ARGS...
  local cols=$1
  shift
  local settings=()
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  local command="stty cols $cols rows 50; env -u NO_COLOR -u CLICOLOR_FORCE -u CLICOLOR -u TERM -u COLUMNS"
  command+=" LANG=C.UTF-8 ${settings[*]} $emulator '$vesk'"
  local word
  for word in "$@"; do command+=" '$word'"; done
  { script -qec "$command" /dev/null || true; } | tr -d '\r'
}

longest_line() {  # the widest line, without the terminal's escape sequences
  sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' <<<"$1" | awk '{ if (length($0) > max) max = length($0) } END { print max + 0 }'
}

out=$(on_console 100 -- sned)
expect "an error on a console is coloured, with no TERM set" "$out" contains "${esc}[1m${esc}[31merror:${esc}[0m"
out=$(on_console 100 NO_COLOR=1 -- sned)
expect "NO_COLOR turns colour off" "$out" lacks "${esc}[31m"
out=$(on_console 100 TERM=dumb -- sned)
expect "TERM=dumb turns colour off" "$out" lacks "${esc}[31m"

for size in "120 100" "70 70"; do
  read -r cols widest <<<"$size"
  out=$(on_console "$cols" NO_COLOR=1 -- poll --help)
  longest=$(longest_line "$out")
  if ((longest == widest)); then
    echo "ok   help on a console of $cols columns is $widest wide"
  else
    echo "FAIL help on a console of $cols columns is $longest wide, expected $widest"
    failures=$((failures + 1))
  fi
done

out=$(on_console 100 -- send h$'\xc3\xa9'llo $'\xe6\x97\xa5\xe6\x9c\xac')
expect "non-ASCII words show as text" "$out" contains "Send { target: \"h"$'\xc3\xa9'"llo\", from: Some(\""$'\xe6\x97\xa5\xe6\x9c\xac'"\")"

((failures == 0))
