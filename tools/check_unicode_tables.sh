#!/usr/bin/env bash
# Regenerates the Unicode tables into a temporary file and compares them with
# the checked-in ones. Exits 77 (skipped) when the Unicode data is not there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ucd=${1:-/usr/share/unicode}
[[ -f $ucd/UnicodeData.txt && -f $ucd/DerivedCoreProperties.txt ]] || { echo "no Unicode data in $ucd"; exit 77; }
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
python3 "$here/gen_unicode_tables.py" "$ucd" "$fresh"
diff -u "$here/../src/unicode/escape_table.inc" "$fresh"
