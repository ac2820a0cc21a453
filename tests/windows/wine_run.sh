#!/usr/bin/env bash
# The wrapper that runs the Windows programs under wine starts wine without
# address-space randomization: wine maps memory of its own at fixed places
# below 2 GiB, where the Linux heap of Debian's wine64 would otherwise land
# now and then, and wine would exit before the program ran. A stand-in for
# wine reports how it was started; what it writes and its status come back.
#
#   wine_run.sh WINE_RUN_SH
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../terminal/expect.sh
source "$(dirname "$0")/../terminal/expect.sh"
wrapper=$1
if ! setarch -R true 2>/dev/null; then
  echo "skipped: this system refuses to turn address-space randomization off"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/wine" <<'WINE'
#!/bin/sh
echo "personality $(cat /proc/self/personality)"
printf 'words'; printf ' [%s]' "$@"; echo
echo "to standard error" >&2
exit 3
WINE
chmod +x "$work/wine"

status=0
out=$("$wrapper" "$work/wine" program.exe 'a b' c 2>"$work/err") || status=$?
personality=$(sed -n 's/^personality //p' <<<"$out")
if ((0x${personality:-0} & 0x0040000)); then
  echo "ok   wine runs without address-space randomization"
else
  echo "FAIL wine runs with address-space randomization (personality ${personality:-unknown})"
  failures=$((failures + 1))
fi
expect "the program's words pass through" "$out" contains "words [program.exe] [a b] [c]"
expect "its standard error passes through" "$(cat "$work/err")" contains "to standard error"
expect "its status passes through" "status $status" contains "status 3"

((failures == 0))
