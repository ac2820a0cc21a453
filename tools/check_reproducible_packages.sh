#!/usr/bin/env bash
# Builds the Debian packages twice, from two source folders into two build
# folders (each pair at paths of different lengths), with the same
# SOURCE_DATE_EPOCH (the last commit's time), and checks that the two builds
# give byte-identical packages and that no file in them names any of the four
# folders.
#
#   tools/check_reproducible_packages.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1765843200)
export SOURCE_DATE_EPOCH
# Both builds compile: objects from a compiler cache would hide what a
# compiler makes differently in another folder (ccache also rewrites paths).
export CCACHE_DISABLE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree's own files as they stand (changes not yet committed included),
# without the .git folder and build folders.
copy_tree() {
  mkdir -p "$1"
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
      tar --null -T - -cf -) | tar -xf - -C "$1"
  else
    tar -C "$root" --exclude=./.git --exclude='./build*' -cf - . | tar -xf - -C "$1"
  fi
}

sources=("$root" "$work/another/source/tree")
builds=("$work/first" "$work/second/elsewhere")
copy_tree "${sources[1]}"
for i in 0 1; do
  # Examples, tests and benchmarks are not packaged.
  cmake -S "${sources[i]}" -B "${builds[i]}" -DCMAKE_BUILD_TYPE=Release -DVESK_BUILD_TESTS=OFF \
    -DVESK_BUILD_BENCHMARKS=OFF -DVESK_BUILD_EXAMPLES=OFF >/dev/null
  cmake --build "${builds[i]}" -j2 >/dev/null
  (cd "${builds[i]}" && cpack -G DEB >/dev/null)
done

# The files under a folder that name a source or build folder; compressed
# ones are read uncompressed.
files_naming_folders() {
  local file reader
  while IFS= read -r -d '' file; do
    reader=(cat)
    [[ $file == *.gz ]] && reader=(gzip -dc)
    if "${reader[@]}" "$file" | grep -aF -e "${sources[0]}" -e "${sources[1]}" -e "${builds[0]}" -e "${builds[1]}" >/dev/null; then
      echo "${file#"$1"/}"
    fi
  done < <(find "$1" -type f -print0 | sort -z)
}

status=0
for deb in "${builds[0]}"/*.deb; do
  name=$(basename "$deb")
  if cmp -s "$deb" "${builds[1]}/$name"; then
    echo "ok   $name is the same in both builds"
  else
    echo "FAIL $name differs between the builds"
    status=1
  fi
  mkdir -p "$work/unpacked"
  dpkg-deb -R "$deb" "$work/unpacked/$name"
  leaks=$(files_naming_folders "$work/unpacked/$name")
  if [[ -z $leaks ]]; then
    echo "ok   $name names no folder it was built from"
  else
    echo "FAIL $name names a folder it was built from, in:" "$leaks"
    status=1
  fi
done
exit "$status"
