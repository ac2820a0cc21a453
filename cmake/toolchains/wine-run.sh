#!/bin/sh
# Runs a Windows program under wine (`wine-run.sh WINE PROGRAM ARGS...`).
# The wine server is asked first to stay up for a minute after its last
# client: by default it exits three seconds after, and a test that starts
# while it is exiting loses its connection ("recvmsg: Connection reset by
# peer"). When a server is running already, the request changes nothing.
wine=$1
shift
server=$(dirname "$wine")/wineserver
[ -x "$server" ] && "$server" -p60 >/dev/null 2>&1
exec env WINEDEBUG=-all "$wine" "$@"
