#!/bin/sh
# Runs a Windows program under wine (`wine-run.sh WINE PROGRAM ARGS...`).
#
# The wine server is asked first to stay up for a minute after its last
# client: by default it exits three seconds after, and a test that starts
# while it is exiting loses its connection ("recvmsg: Connection reset by
# peer"). When a server is running already, the request changes nothing.
#
# Now and then wine's own Linux process aborts in the dynamic loader while
# it exits ("Inconsistency detected by ld.so: dl-fini.c ..."), after the
# Windows program has finished and reported. A Windows program cannot write
# that line, so when it appears the run is the emulator's failure, not the
# program's, and the program is run again (three tries at most). Only the
# last run's output is passed on. Runs on a terminal (the console tests) go
# straight through: wine must see the terminal itself.
wine=$1
shift
server=$(dirname "$wine")/wineserver
[ -x "$server" ] && "$server" -p60 >/dev/null 2>&1
export WINEDEBUG=-all

if [ -t 0 ] || [ -t 1 ] || [ -t 2 ]; then
  exec "$wine" "$@"
fi

out=$(mktemp) && err=$(mktemp) || exit 125
trap 'rm -f "$out" "$err"' EXIT
tries=0
while :; do
  tries=$((tries + 1))
  status=0
  "$wine" "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ] || [ "$tries" -ge 3 ] ||
    ! grep -q '^Inconsistency detected by ld\.so: ' "$err"; then
    break
  fi
done
cat "$out"
cat "$err" >&2
exit "$status"
