#!/usr/bin/env bash
# Builds the Debian packages twice, in two different folders, with the same
# SOURCE_DATE_EPOCH (the last commit's time), and checks that the two builds
# give byte-identical packages.
#
#   tools/check_reproducible_packages.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1765843200)
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for build in "$work/first" "$work/second/elsewhere"; do
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESK_BUILD_TESTS=OFF -DVESK_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j2 >/dev/null
  (cd "$build" && cpack -G DEB >/dev/null)
done
status=0
for deb in "$work"/first/*.deb; do
  name=$(basename "$deb")
  if cmp -s "$deb" "$work/second/elsewhere/$name"; then
    echo "ok   $name is the same in both builds"
  else
    echo "FAIL $name differs between the builds"
    status=1
  fi
done
exit "$status"
