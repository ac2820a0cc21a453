#!/usr/bin/env bash
# What the front end does when its output cannot be written: a full device
# is reported in one line on standard error with a non-zero status; a reader
# that closed its pipe is not reported.
#
#   write_failures.sh VESK
set -euo pipefail
vesk=$1
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

full_device() {  # STATUS STDERR ARGS...: run with standard output on /dev/full
  local want_status=$1 want_err=$2
  shift 2
  local status=0 err
  err=$("$vesk" "$@" 2>&1 >/dev/full) || status=$?
  if [[ $status != "$want_status" || $err != "$want_err" ]]; then
    fail "vesk $* >/dev/full: status $status, standard error '$err'"
  else
    echo "ok   vesk $* >/dev/full"
  fi
}
no_space="No space left on device"
full_device 1 "error: could not write the help to standard output: $no_space" --help
full_device 1 "error: could not write the help to standard output: $no_space" help live
full_device 1 "error: could not write the version to standard output: $no_space" --version
full_device 1 "error: could not write the record to standard output: $no_space" hook-check

# An error that cannot be written keeps the status of the error.
status=0
out=$("$vesk" sned 2>/dev/full) || status=$?
[[ $status == 2 && -z $out ]] && echo "ok   vesk sned 2>/dev/full" || fail "vesk sned 2>/dev/full: status $status, '$out'"

# A reader that is gone: killed by SIGPIPE as usual, or, where SIGPIPE is
# ignored, a non-zero status; either way not a word.
for disposition in default ignored; do
  err_file=$(mktemp)
  statuses=$(
    [[ $disposition == ignored ]] && trap '' PIPE
    { sleep 0.3; "$vesk" --help 2>"$err_file"; } | true
    echo "${PIPESTATUS[0]}"
  )
  err=$(cat "$err_file")
  rm -f "$err_file"
  if [[ $statuses == 0 || -n $err ]]; then
    fail "help into a closed pipe (SIGPIPE $disposition): status $statuses, standard error '$err'"
  else
    echo "ok   help into a closed pipe (SIGPIPE $disposition): status $statuses, quiet"
  fi
done

((failures == 0))
