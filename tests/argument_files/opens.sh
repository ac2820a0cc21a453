#!/usr/bin/env bash
# The files a program opens for its argument files, as strace sees them: a
# file named twice on a line is opened once, and none named after `--` is
# opened at all (a FIFO there would block the program, standard input there
# would be read).
#
#   opens.sh BK
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../terminal/expect.sh
source "$(dirname "$0")/../terminal/expect.sh"
bk=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# LeakSanitizer cannot run under strace (ptrace); the rest of a sanitizer build's checks still do.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'run\n--dest\nd\n' >start
printf 'src\n' >twice
printf 'x\n' >later
mkfifo fifo

opens() { grep -c "open[a-z]*(.*\"$1\"" trace || true; }

status=0
out=$(printf 'secret\n' | timeout 10 strace -f -qq -e trace=open,openat,read -o trace \
  "$bk" @start @twice @twice -- @later @/dev/stdin) || status=$?
expect "the line is read" "status $status: $out" contains \
  'status 0: Bk { verbose: 0, color: None, profile: None, command: Run { sources: ["src", "src", "@later", "@/dev/stdin"], dest: "d"'
for file in start twice; do
  expect "$file is opened once" "$(opens "$file") opens" contains "1 opens"
done
for file in later /dev/stdin; do
  expect "$file, after --, is not opened" "$(opens "$file") opens" contains "0 opens"
done
expect "standard input is not read" "$(cat trace)" lacks ', "secret'

status=0
out=$(timeout 10 strace -f -qq -e trace=open,openat -o trace "$bk" run --dest d -- @fifo) || status=$?
expect "a FIFO after -- is a word" "status $status: $out" contains 'status 0: Bk {'
expect "the FIFO is not opened" "$(opens fifo) opens" contains "0 opens"

((failures == 0))
