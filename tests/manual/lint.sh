#!/usr/bin/env bash
# Checks that groff and mandoc find nothing to warn about in each manual page.
#
#   lint.sh PAGE...
set -euo pipefail
for page in "$@"; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [[ -z $warnings ]] || { echo "groff warns of $page: $warnings"; exit 1; }
  if command -v mandoc >/dev/null; then
    mandoc -T lint -W style "$page" || { echo "mandoc finds fault with $page"; exit 1; }
  fi
done
