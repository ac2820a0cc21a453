#!/usr/bin/env bash
# Builds the Debian packages from a configured and built tree, checks what
# they hold and that lintian finds no error or warning in them, installs
# them, uses them as a person and as a developer would, and removes them
# again. Needs root (or sudo) for apt-get.
#
#   tools/check_debian_packages.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
sudo_prefix=()
[[ $(id -u) -ne 0 ]] && sudo_prefix=(sudo)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
(cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null)
runtime_deb=$(ls "$build"/vesk_"$version"-*.deb)
dev_deb=$(ls "$build"/vesk-dev_"$version"-*.deb)

# What each package holds, files only, against the list of what it should.
# The API reference's pages are counted apart (below).
check_contents() {
  local deb=$1 expected=$2
  if ! diff -u <(printf '%s\n' "$expected" | sort) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | grep -v '/html/' | sort); then
    echo "unexpected contents of $(basename "$deb")" >&2
    exit 1
  fi
}
check_contents "$runtime_deb" "./usr/bin/vesk
./usr/share/bash-completion/completions/vesk
./usr/share/doc/vesk/changelog.Debian.gz
./usr/share/doc/vesk/copyright
./usr/share/elvish/lib/completions/vesk.elv
./usr/share/fish/vendor_completions.d/vesk.fish
./usr/share/lintian/overrides/vesk
./usr/share/man/man1/vesk.1.gz
./usr/share/zsh/vendor-completions/_vesk"
headers=$(cd "$root/include" && find vesk -name '*.hpp' | sed 's|^|./usr/include/|')
check_contents "$dev_deb" "$headers
./usr/include/vesk/version.hpp
./usr/$libdir/cmake/vesk/veskConfig.cmake
./usr/$libdir/cmake/vesk/veskConfigVersion.cmake
./usr/$libdir/cmake/vesk/veskTargets-release.cmake
./usr/$libdir/cmake/vesk/veskTargets.cmake
./usr/$libdir/libvesk_argparse.a
./usr/$libdir/libvesk_cli.a
./usr/$libdir/libvesk_terminal.a
./usr/$libdir/libvesk_typed.a
./usr/$libdir/libvesk_unicode.a
./usr/$libdir/pkgconfig/vesk-argparse.pc
./usr/$libdir/pkgconfig/vesk-terminal.pc
./usr/$libdir/pkgconfig/vesk-typed.pc
./usr/$libdir/pkgconfig/vesk-unicode.pc
./usr/$libdir/pkgconfig/vesk.pc
./usr/share/doc/vesk-dev/changelog.Debian.gz
./usr/share/doc/vesk-dev/copyright
./usr/share/doc-base/vesk-dev-api
./usr/share/lintian/overrides/vesk-dev"
# The API reference: its main page and a page for each layer's central class.
dev_contents=$(dpkg-deb -c "$dev_deb")
for page in index.html classvesk_1_1argparse_1_1Command.html structvesk_1_1typed_1_1ArgField.html; do
  grep -q "usr/share/doc/vesk-dev/html/$page\$" <<<"$dev_contents" || { echo "vesk-dev lacks the API reference's $page" >&2; exit 1; }
done

# Debian policy, as lintian reads it: no error and no warning.
lintian --fail-on error,warning "$runtime_deb" "$dev_deb" 2>/dev/null

cleanup() { "${sudo_prefix[@]}" apt-get remove -y -qq vesk vesk-dev >/dev/null 2>&1 || true; rm -rf "$work"; }
work=$(mktemp -d)
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y -qq "$runtime_deb" "$dev_deb" >/dev/null

# As a host runs it.
[[ $(command -v vesk) == /usr/bin/vesk ]]
[[ $(/usr/bin/vesk hook-check) == "HookCheck" ]]
[[ $(/usr/bin/vesk --version) == "vesk $version" ]]
[[ $(man -w vesk) == /usr/share/man/man1/vesk.1.gz ]]  # where man looks
man vesk 2>/dev/null | grep -q 'Carrier vesk messaging for Claude Code'
# Elvish loads its completion module from a folder it searches.
elvish -norc -c 'use runtime; each {|dir| echo $dir } $runtime:lib-dirs' | grep -x /usr/share/elvish/lib >/dev/null

# As a developer uses it: the CMake package and pkg-config.
cmake -S "$root/tests/consumer" -B "$work/cmake" >/dev/null
cmake --build "$work/cmake" >/dev/null
[[ $("$work/cmake/consumer" ask target from) == 'Ring { target: "target", from: Some("from") }' ]]
[[ $(pkg-config --modversion vesk) == "$version" ]]
# shellcheck disable=SC2046
c++ -o "$work/pc-consumer" "$root/tests/consumer/main.cpp" $(pkg-config --cflags --libs vesk)
[[ $("$work/pc-consumer" poll myid --once) == *'once: true }' ]]
# A program of its own takes the typed layer without vesk's grammar.
[[ $(pkg-config --libs vesk-typed) != *vesk_cli* ]]
# shellcheck disable=SC2046
c++ -o "$work/tally" "$root/tests/consumer/typed.cpp" $(pkg-config --cflags --libs vesk-typed)
[[ $("$work/tally" beans -n 2) == 'Tally { name: "beans", times: Some(2), loud: false }' ]]

"${sudo_prefix[@]}" apt-get remove -y -qq vesk vesk-dev >/dev/null
[[ ! -e /usr/bin/vesk && ! -e /usr/include/vesk ]]
echo "Debian packages: contents, install, use and removal checked"
