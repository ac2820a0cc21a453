#!/usr/bin/env bash
# Compiles and runs the code blocks of the guide (docs/guide.md), so that
# what it shows is what the library does.
#
#   check_guide.sh GUIDE WORK_DIR "[LAUNCHER] CXX [FLAGS...]" INCLUDE_DIRS LIBRARIES
#     (INCLUDE_DIRS and LIBRARIES separated by `:`)
#
# The guide holds blocks of two kinds, and nothing else:
#   ```cpp      A block whose first line is `// NAME.cpp` is a whole program:
#               it is compiled, warnings as errors, and linked with the
#               libraries as the program NAME. Any other cpp block is a
#               fragment of declarations: it is compiled, syntax only, at
#               namespace scope after frame.hpp (beside this script).
#   ```console  Lines starting with `$ ` are commands, run by bash in order
#               in one folder, fresh for each run of the test, with the
#               programs built so far first on PATH; the lines after each
#               are what it writes to standard output and standard error,
#               together, exactly. Output goes to
#               a pipe, with no colour variables or COLUMNS set, so it is
#               the plain text at 80 columns. A status shows only where a
#               command echoes it (`; echo $?`).
# Any other fenced block fails the test, so that none goes unchecked.
set -euo pipefail
guide=$1 work=$2 cxx=$3
IFS=':' read -r -a include_dirs <<<"$4"
IFS=':' read -r -a libraries <<<"$5"
here=$(cd "$(dirname "$0")" && pwd)
read -r -a cxx <<<"$cxx"

rm -rf "$work"
mkdir -p "$work/blocks" "$work/bin" "$work/run"

# Each block into its own file, NNN.LANG, named by the line it starts on.
awk -v out="$work/blocks" '
  /^```/ && !inside { inside = 1; lang = substr($0, 4); start = NR
                      file = sprintf("%s/%05d.%s", out, NR, lang == "" ? "none" : lang); printf "" > file; next }
  /^```$/ && inside { inside = 0; close(file); next }
  inside { print > file }
  END { if (inside) { print "block at line " start " is never closed" > "/dev/stderr"; exit 1 } }
' "$guide"

includes=()
for dir in "${include_dirs[@]}"; do includes+=(-I"$dir"); done
failures=0
fail() { echo "guide line $1: $2" >&2; failures=$((failures + 1)); }

run_console() {
  local block=$1 line=$2 actual=$work/actual.txt
  : >"$actual"
  while IFS= read -r text; do
    [[ $text == '$ '* ]] || continue
    printf '%s\n' "$text" >>"$actual"
    (cd "$work/run" && env -u NO_COLOR -u CLICOLOR -u CLICOLOR_FORCE -u COLUMNS PATH="$work/bin:$PATH" \
      bash -c "${text#\$ }" >>"$actual" 2>&1 </dev/null) || true
  done <"$block"
  if ! diff -u --label "guide, line $line" --label "what it does" "$block" "$actual" >&2; then
    fail "$line" "the console block differs from what its commands write"
  fi
}

for block in "$work"/blocks/*; do
  name=$(basename "$block")
  line=$((10#${name%%.*} + 1))
  case $name in
  *.cpp)
    if program=$(sed -n '1s|^// \([a-z0-9_-]*\)\.cpp$|\1|p' "$block") && [[ -n $program ]]; then
      cp "$block" "$work/$program.cpp"
      "${cxx[@]}" -std=c++20 -Wall -Wextra -Wpedantic -Werror "${includes[@]}" -o "$work/bin/$program" \
        "$work/$program.cpp" "${libraries[@]}" || fail "$line" "the program $program does not build"
    else
      { echo "#include \"$here/frame.hpp\""; echo "#line $line \"guide.md\""; cat "$block"; } >"$work/fragment.cpp"
      "${cxx[@]}" -std=c++20 -Wall -Wextra -Wpedantic -Werror "${includes[@]}" -fsyntax-only "$work/fragment.cpp" \
        || fail "$line" "the fragment does not compile"
    fi
    ;;
  *.console) run_console "$block" "$line" ;;
  *) fail "$line" "a block of kind '${name#*.}', which this test does not check (cpp or console)" ;;
  esac
done
if ((failures)); then
  echo "$failures of the guide's blocks fail" >&2
  exit 1
fi
echo "every block of the guide builds and runs as shown"
