#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Keeps docs/CODE-MAP.md whole: every source file of the project has a line there,
# and every line names a source file that is there. A line is "- `path`: what it
# holds". The source files are those git tracks, and those it would track (new, not
# ignored), under the folders below and among the root's build files; a file
# deleted in the work tree no longer counts. The fuzz seed corpora, and the
# licence notes beside them, are data.
# Usage: scripts/code_map.sh --check  list the files without a line and the lines
#                                     without a file; fail if there is any
#        scripts/code_map.sh --list   print the source files the map must cover
set -euo pipefail
cd "$(dirname "$0")/.."

MAP=docs/CODE-MAP.md
FOLDERS=(include platform pavok testkit demo tools tests bench fuzz examples cmake scripts)
ROOT_FILES=(CMakeLists.txt Makefile .ci/run)
export LC_ALL=C  # one order for sort and comm

sources() {
  git ls-files -z --cached --others --exclude-standard -- "${FOLDERS[@]}" "${ROOT_FILES[@]}" |
    while IFS= read -r -d '' path; do
      [[ -f $path ]] || continue
      case $path in fuzz/*corpus/* | fuzz/*corpus.LICENSE) continue ;; esac
      printf '%s\n' "$path"
    done | sort -u
}

# The paths the map's lines name, in the map's order.
mapped() { sed -nE 's/^- `([^`]+)`:.*/\1/p' "$MAP"; }

case "${1:-}" in
  --list) sources; exit 0 ;;
  --check) ;;
  *) echo "usage: scripts/code_map.sh --check | --list" >&2; exit 2 ;;
esac

if [[ ! -f $MAP ]]; then
  echo "code_map: $MAP is missing" >&2
  exit 1
fi

status=0
all=$(sources)
names=$(mapped | sort)
while IFS= read -r path; do
  [[ -n $path ]] || continue
  echo "code_map: $path has no line in $MAP" >&2
  status=1
done < <(comm -23 <(printf '%s\n' "$all") <(printf '%s\n' "$names" | sort -u))
while IFS= read -r path; do
  [[ -n $path ]] || continue
  if [[ -e $path ]]; then
    echo "code_map: $MAP names $path, which is no source file it covers" >&2
  else
    echo "code_map: $MAP names $path, which does not exist" >&2
  fi
  status=1
done < <(comm -13 <(printf '%s\n' "$all") <(printf '%s\n' "$names" | sort -u))
while IFS= read -r path; do
  [[ -n $path ]] || continue
  echo "code_map: $MAP names $path more than once" >&2
  status=1
done < <(printf '%s\n' "$names" | uniq -d)

if ((status == 0)); then
  echo "code_map: $(printf '%s\n' "$all" | grep -c .) source files, each with its line in $MAP"
fi
exit $status
