#!/bin/sh
# Runs a Windows program under wine (`wine-run.sh WINE PROGRAM ARGS...`).
#
# Wine is started once, ready, before any program runs. The first wine
# process of a run makes the prefix (half a minute, more on a loaded
# machine) or, where it is made, boots a new server's session (seconds); a
# program started meanwhile waits, and whatever times it (test discovery
# gives a program five seconds) gives up on it. So, under a lock on the
# prefix, the first caller starts the server and runs a program that does
# nothing much (wine's hostname), which returns once the prefix is made and
# the session booted; callers at the same time wait for it, later ones find
# the server up. The server is asked to stay up for a minute after its last
# client: by default it exits three seconds after, and a test that starts
# while it is exiting loses its connection ("recvmsg: Connection reset by
# peer").
#
# Now and then wine's own Linux process aborts in the dynamic loader while
# it exits ("Inconsistency detected by ld.so: dl-fini.c ..."), after the
# Windows program has finished and reported. A Windows program cannot write
# that line, so when it appears the run is the emulator's failure, not the
# program's, and the program is run again (three tries at most). Only the
# last run's output is passed on. Runs on a terminal (the console tests) go
# straight through: wine must see the terminal itself.
#
# Wine runs without address-space randomization. Wine maps memory of its own
# at fixed addresses below 2 GiB (the shared user data at 0x7ffe0000), which
# Debian's wine64, having no preloader, cannot reserve before Linux lays the
# process out; its loader sits at 0x7d000000, and Linux starts the loader's
# heap at a random place up to 1 GiB past it. About one start in 5,000 the
# heap covers that address: wine then exits with status 1 before the program
# runs ("failed to map the shared user data", on the error channel that
# WINEDEBUG=-all silences), a test that fails with no output at all. Without
# randomization the heap starts right after the loader, far below. Where the
# system refuses that (a container's seccomp may), wine runs as it is, and
# that rare failure remains.
wine=$1
shift
server=$(dirname "$wine")/wineserver
export WINEDEBUG=-all
if setarch -R true 2>/dev/null; then
  wine_run() { setarch -R "$wine" "$@"; }
  wine_exec() { exec setarch -R "$wine" "$@"; }
else
  wine_run() { "$wine" "$@"; }
  wine_exec() { exec "$wine" "$@"; }
fi

# The lock is held on descriptor 9, which no wine process may inherit: the
# server would hold it for as long as it runs.
start_wine() {
  prefix=${WINEPREFIX:-$HOME/.wine}
  mkdir -p "$prefix" && exec 9<"$prefix" || return 0
  if command -v flock >/dev/null 2>&1; then flock 9; fi
  # 0: a server was started (2: one is running already).
  if "$server" -p60 >/dev/null 2>&1 9<&-; then
    wine_run hostname.exe >/dev/null 2>&1 9<&-
  fi
  exec 9<&-
}
if [ -x "$server" ]; then start_wine; fi

if [ -t 0 ] || [ -t 1 ] || [ -t 2 ]; then
  wine_exec "$@"
fi

out=$(mktemp) && err=$(mktemp) || exit 125
trap 'rm -f "$out" "$err"' EXIT
tries=0
while :; do
  tries=$((tries + 1))
  status=0
  wine_run "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ] || [ "$tries" -ge 3 ] ||
    ! grep -q '^Inconsistency detected by ld\.so: ' "$err"; then
    break
  fi
done
cat "$out"
cat "$err" >&2
exit "$status"
