#!/usr/bin/env bash
# Installs what building and testing need, when it is missing (Debian 12).
set -euo pipefail
packages=(
  cmake g++ clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libicu-dev unicode-data python3
  # compiled objects kept between builds and between clones (CI)
  ccache
  # the libc++ build: clang's standard library, and GoogleTest's sources to build against it
  libc++-dev libc++abi-dev googletest
  # packaging: Debian packages, their dependencies and policy, pkg-config for the consumer check
  dpkg-dev file pkg-config lintian gzip
  # completion tested in the real shells; the manual page rendered and checked
  bash bash-completion zsh fish elvish tmux man-db groff-base mandoc bsdextrautils bsdutils
  # the bash completion script checked (tools/check_shell_scripts.sh)
  shellcheck
  # the API reference
  doxygen
  # proof that a parse asks nothing of the terminal
  strace
  # the Windows build (mingw-w64, POSIX threads) and wine to run its tests; unzip to look into its ZIP
  g++-mingw-w64-x86-64-posix wine64 unzip
)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  echo "installing: ${missing[*]}"
  sudo_prefix=()
  [[ $(id -u) -ne 0 ]] && sudo_prefix=(sudo)
  "${sudo_prefix[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y -qq "${missing[@]}"
fi
