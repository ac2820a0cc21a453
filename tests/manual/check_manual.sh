#!/usr/bin/env bash
# Checks the manual page the build wrote: groff and mandoc find nothing to
# warn about, and rendered with man(1) it has a section for every command
# that help lists, at both levels, and none for a hidden command or alias.
#
#   check_manual.sh MANPAGE VESK
set -euo pipefail
page=$1 vesk=$2

"$(dirname "$0")/lint.sh" "$page"

rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
headings=$(sed -n 's/^   vesk \(.*\)$/\1/p' <<<"$rendered" | sort)

# What help lists: the Commands section of `vesk --help` and `vesk live --help`.
listed() { "$vesk" "$@" --help | sed -n '/^Commands:/,/^$/s/^  \([^ ][^ ]*\).*/\1/p'; }
expected=$( (listed; listed live | grep -vx help | sed 's/^/live /') | sort)
if [[ $headings != "$expected" ]]; then
  echo "the page's command sections differ from what help lists:"
  diff <(echo "$expected") <(echo "$headings") || true
  exit 1
fi

# Hidden commands and the aliases parse, but are not documented.
for hidden in reply signoff stash version-remind hook-subagent-start hook-subagent-stop _psyche-wrapper \
  _spine-wrapper _touch-wrapper hook-check hook-idle hook-prompt _echo-commune deliver ask; do
  if grep -qE "(^|[^-])\bvesk $hidden\b" <<<"$rendered"; then
    echo "the page documents the hidden '$hidden'"
    exit 1
  fi
done
# At any width, roff hyphenates prose only: never an identifier, an option,
# a value name or a path (`PULSE_TRIG-GER`, `.plan-ning/`), which are typed
# as they stand.
for width in 50 60 70 80 100; do
  broken=$(MANWIDTH=$width man -l "$page" 2>/dev/null | col -b | grep -E '‐$' | awk '{ print $NF }' |
    sed -E 's/‐$//; s/^[][(){}"`'"'"']+//' | LC_ALL=C.UTF-8 grep '[^[:alpha:]]' || true)
  if [[ -n $broken ]]; then
    echo "at $width columns, roff hyphenates inside: $broken"
    exit 1
  fi
done
grep -q '^EXIT STATUS' <<<"$rendered" && grep -q '^VERSION' <<<"$rendered" || { echo "sections missing"; exit 1; }
echo "manual page: $(wc -l <<<"$headings") command sections, no warnings"
