#!/usr/bin/env bash
# Checks that the vesk front end, built Release, pays only for what vesk
# declares: it needs no library but the C library (on Windows, no DLL but
# the two system ones it needs), holds no code of a form vesk does not
# declare (floating-point conversion, the extended matcher, the argument-file
# reader, threads), keeps within its text budget and starts within its
# budget of an empty C program (the ratio of interleaved medians that
# tools/compare_startup.sh measures; the ratio, never a time). Each failure
# says which budget and what was found.
#
#   tools/check_budget.sh [BUILD_DIR [WINDOWS_BUILD_DIR]]   all budgets (default: build)
#   tools/check_budget.sh --no-startup BUILD_DIR [...]       all but start-up (the ctest)
#   tools/check_budget.sh --forms BINARY                     the forms BINARY holds, one a line
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Measured on the development machine with g++ 12 (README, "Performance"):
# the text of build/src/vesk is 124,529 B; start-up 1.04-1.06x.
text_budget=131072
startup_budget=1.08
startup_runs=1000
allowed_needed='libc.so.6'
allowed_dlls='KERNEL32.dll msvcrt.dll'

# Each form by the names its code leaves in the symbol table, mangled (as
# PE section names keep them) or not, defined or imported: a pattern that
# found none in a program that declares the form would let it through, so
# the ctest `budget_finds_each_form` runs these over programs that do.
form_patterns=(
  'floating-point conversion|ryu::|3ryu|floating_to_chars|floating_from_chars|_ZSt8to_charsPcS_[dfe]|_ZSt10from_charsPKcS0_R[dfe]|std::to_chars\(char\*, char\*, (float|double|long double)\)|std::from_chars\(char const\*, char const\*, (float|double|long double)&'
  'extended matcher|Matcher<true>|MatcherILb1EE|extended_matcher'
  'argument files|response_file|ExpandedLine|(^| )fopen(@|$)'
  'threads|std::thread|St6thread|pthread_create|_beginthread'
)

symbols() {
  local binary=$1
  case $binary in
    *.exe) x86_64-w64-mingw32-nm "$binary" && x86_64-w64-mingw32-nm -C "$binary" ;;
    *) nm "$binary" && nm -C "$binary" && nm -D "$binary" && nm -D -C "$binary" ;;
  esac
}

# The forms `binary` holds, one a line, in the order above.
forms_held() {
  local table
  table=$(symbols "$1") || {
    echo "check_budget: cannot read the symbols of $1 (is it stripped?)" >&2
    exit 2
  }
  [[ -n $table ]] || {
    echo "check_budget: $1 has no symbols (is it stripped?)" >&2
    exit 2
  }
  for entry in "${form_patterns[@]}"; do
    if grep -qE -- "${entry#*|}" <<<"$table"; then echo "${entry%%|*}"; fi
  done
}

failures=0
fail() {
  echo "over budget: $*" >&2
  failures=$((failures + 1))
}

# Fails for each form `binary` holds but the one named `allowed`, if any.
check_forms() {
  local binary=$1 allowed=${2:-} form
  while IFS= read -r form; do
    [[ -n $form && $form != "$allowed" ]] || continue
    local entry pattern=
    for entry in "${form_patterns[@]}"; do [[ ${entry%%|*} == "$form" ]] && pattern=${entry#*|}; done
    fail "$binary holds code of a form vesk does not declare, $form:"
    symbols "$binary" | grep -E -- "$pattern" | sort -u | head -5 | sed 's/^/    /' >&2
  done < <(forms_held "$binary")
}

check_linux() {
  local binary=$1/src/vesk
  [[ -x $binary ]] || {
    echo "check_budget: no front end at $binary (build it Release first)" >&2
    exit 2
  }
  local needed
  needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
  [[ $needed == "$allowed_needed " ]] || fail "$binary needs ${needed% }; only $allowed_needed is allowed"
  check_forms "$binary"
  local text
  text=$(size "$binary" | awk 'NR == 2 { print $1 }')
  ((text <= text_budget)) || fail "$binary has $text B of text, more than its budget of $text_budget B"
  echo "front end: needs ${needed% }; text $text B of $text_budget B"
}

check_windows() {
  local binary=$1/src/vesk.exe
  [[ -f $binary ]] || {
    echo "check_budget: no Windows front end at $binary" >&2
    exit 2
  }
  local dlls
  dlls=$(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/.*DLL Name: //p' | sort | tr '\n' ' ')
  [[ $dlls == "$allowed_dlls " ]] || fail "$binary imports ${dlls% }; only $allowed_dlls are allowed"
  # Its linker keeps the matcher's second instance, which the ELF build
  # drops; the other forms it holds no more than the Linux build.
  check_forms "$binary" 'extended matcher'
  echo "Windows front end: imports ${dlls% }"
}

# The ratio of interleaved medians; a machine busy with other work can slow
# one run, so the budget holds where any of three runs keeps it.
check_startup() {
  local build=$1 ratio='' attempt
  for attempt in 1 2 3; do
    ratio=$("$root/tools/compare_startup.sh" "$build" "$startup_runs" | sed -n 's/^ratio B\/A: //p')
    echo "start-up against the empty program (run $attempt): ${ratio}x"
    awk -v r="$ratio" -v b="$startup_budget" 'BEGIN { exit !(r <= b) }' && return 0
  done
  fail "the front end starts in ${ratio}x the time of the empty program, over its budget of ${startup_budget}x"
}

if [[ ${1:-} == --forms ]]; then
  forms_held "$2"
  exit 0
fi
startup=1
if [[ ${1:-} == --no-startup ]]; then
  startup=0
  shift
fi
build=${1:-$root/build}
check_linux "$build"
[[ -z ${2:-} ]] || check_windows "$2"
((startup == 0)) || check_startup "$build"
if ((failures > 0)); then
  echo "check_budget: $failures budget(s) exceeded" >&2
  exit 1
fi
echo "check_budget: within every budget"
