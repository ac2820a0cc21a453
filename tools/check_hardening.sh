#!/usr/bin/env bash
# Checks that a built program carries the hardening Debian builds with:
# a position-independent executable, full RELRO (read-only relocations,
# bound at start), the stack protector, and _FORTIFY_SOURCE in the flags of
# every source it was compiled from (fortification leaves a mark in the
# binary only where a call's size is known, so the flags are the proof).
#
#   tools/check_hardening.sh PROGRAM COMPILE_COMMANDS_JSON
set -euo pipefail
program=$1 commands=$2
failures=0
check() {  # WHAT, then a command that succeeds when it holds
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
dynamic=$(readelf -dW "$program")
check "position-independent executable" grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic"
check "read-only relocations (RELRO)" grep -q GNU_RELRO <(readelf -lW "$program")
check "bound at start (BIND_NOW)" grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic"
check "stack protector" grep -q __stack_chk_fail <(nm -D --undefined-only "$program")
# Every compile command of the program's own sources.
name=$(basename "$program")
fortified=$(grep -o "\"command\": \"[^\"]*CMakeFiles/$name\.dir/[^\"]*\"" "$commands" || true)
check "compiled from sources at all" test -n "$fortified"
check "_FORTIFY_SOURCE in every compile command" test -z "$(grep -v -- '-D_FORTIFY_SOURCE=2' <<<"$fortified")"
check "stack protector in every compile command" test -z "$(grep -v -- '-fstack-protector-strong' <<<"$fortified")"
((failures == 0))
