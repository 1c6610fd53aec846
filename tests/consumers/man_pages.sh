#!/bin/bash
# SPDX-License-Identifier: MIT
# Renders every manual page of a manual hierarchy as man shows it and fails on a
# warning, on a control character in the text (a tab, an escape), and on text
# drawn over other text: a reverse line feed (\r, or \v with a negative distance)
# moves up within a page, which groff's intermediate output shows.
# Pages may be compressed; other names (.so pages) render as the page they name.
# Usage: man_pages.sh <manual hierarchy, e.g. <prefix>/share/man>
set -euo pipefail

mandir=$1
fail() { echo "manual pages: $*" >&2; exit 1; }
cd "$mandir"
pages=(man*/*)
[[ -e ${pages[0]} ]] || fail "no pages under $mandir"
for page in "${pages[@]}"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$page: $warnings"
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  [[ -n $text ]] || fail "$page renders empty"
  control=$(LC_ALL=C grep -n '[[:cntrl:]]' <<<"$text" | cat -A | head -n 3 || true)
  [[ -z $control ]] || fail "$page: control characters in the text: $control"
  up=$(zcat -f "$page" | groff -t -man -Tutf8 -Z 2>/dev/null | awk '
    /^p/ { last = -1; next }
    /^V/ { v = substr($0, 2) + 0; if (v < last) { print "moves up to " v " after " last; exit } last = v; next }
    /^v-/ { print "moves up by " substr($0, 3); exit }')
  [[ -z $up ]] || fail "$page: text drawn over other text ($up)"
done
echo "manual pages: ${#pages[@]} render clean"
