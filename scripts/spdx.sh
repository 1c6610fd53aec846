#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts "SPDX-License-Identifier: MIT" as the first comment line of every tracked
# source file that lacks it, in the file's own comment form: // or /* */ for C and
# C++ (as the file's first comment has it), # for shell, CMake, Makefiles and the
# like (after a #! line), .\" for manual pages, <!-- --> for Markdown. Files that
# are no source (LICENSE, the documents, the fuzz corpus) are left alone. Running
# it again changes nothing.
# Usage: scripts/spdx.sh          add the line where it is missing
#        scripts/spdx.sh --check  list the files that lack it; fail if any does
set -euo pipefail

tag="SPDX-License-Identifier: MIT"
check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: scripts/spdx.sh [--check]" >&2; exit 2 ;;
esac
cd "$(git rev-parse --show-toplevel)"

# The comment form of a file, or nothing for a file that is no source.
form_of() {
  local path=$1
  case "$path" in
    docs/PAVOK.*|fuzz/corpus/*|LICENSE|.gitignore) return ;;
    *.c|*.h|*.cc|*.cpp|*.hpp|*.h.in|*.map)
      local lead
      lead=$(grep -m 1 -oE '^[[:space:]]*(//|/\*)' "$path" | tr -d '[:space:]' || true)
      if [[ $lead == "//" ]]; then echo cxx
      elif [[ $lead == "/*" || $path == *.c || $path == *.map ]]; then echo c
      elif grep -q '//' "$path"; then echo cxx
      else echo c
      fi ;;
    *.sh|*.cmake|*.cmake.in|*CMakeLists.txt|*Makefile|*.pc.in|*.mk) echo hash ;;
    *.[1-9]) echo troff ;;
    *.md) echo markdown ;;
    *) if [[ $(head -c 1 "$path") == "#" ]]; then echo hash; fi ;;
  esac
}

line_of() {
  case $1 in
    cxx) echo "// $tag" ;;
    c) echo "/* $tag */" ;;
    hash) echo "# $tag" ;;
    troff) echo ".\\\" $tag" ;;
    markdown) echo "<!-- $tag -->" ;;
  esac
}

missing=0
while IFS= read -r -d '' path; do
  [[ -f $path && ! -L $path ]] || continue
  form=$(form_of "$path")
  [[ -n $form ]] || continue
  head -n 3 "$path" | grep -q "SPDX-License-Identifier:" && continue
  if $check; then
    echo "$path"
    missing=$((missing + 1))
    continue
  fi
  # After a #! line or a troff preprocessor line, which must stay first.
  keep=0
  first=$(head -n 1 "$path")
  if [[ ($form == hash && $first == "#!"*) || ($form == troff && $first == "'\\\""*) ]]; then keep=1; fi
  tmp=$(mktemp)
  { head -n "$keep" "$path"; line_of "$form"; tail -n "+$((keep + 1))" "$path"; } >"$tmp"
  cat "$tmp" >"$path"
  rm -f "$tmp"
  echo "spdx: $path"
done < <(git ls-files -z)

if $check; then
  if ((missing > 0)); then
    echo "spdx: $missing file(s) lack \"$tag\"" >&2
    exit 1
  fi
  echo "spdx: every source file carries \"$tag\""
fi
