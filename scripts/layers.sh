#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library's layers, lowest first, and the check that no file includes a header
# of a layer above its own. The build enforces the same (cmake/layers.cmake gives each
# layer's target only its own folder and those below); this check names the file and
# the line.
# Usage: scripts/layers.sh           check the tree; fail on any include that climbs
#        scripts/layers.sh --order   print the layers, lowest first, with their folders
set -euo pipefail
cd "$(dirname "$0")/.."

# layer:folder, lowest first.
LAYERS=(
  posix:platform/posix
  console:platform/console
  mouse:platform/mouse
  terminal:platform/terminal
  runtime:platform/runtime
  routines:pavok
)

if [[ ${1:-} == --order ]]; then
  printf '%s\n' "${LAYERS[@]}"
  exit 0
fi

# The rank of the layer a path lies in; nothing for a path outside them.
rank_of() {
  local path=$1 i
  for i in "${!LAYERS[@]}"; do
    if [[ $path == "${LAYERS[$i]#*:}/"* ]]; then
      echo "$i"
      return
    fi
  done
}

status=0
for entry in "${LAYERS[@]}"; do
  folder=${entry#*:}
  own=$(rank_of "$folder/x")
  while IFS= read -r -d '' file; do
    while IFS=: read -r line target; do
      climbed=$(rank_of "$target")
      if [[ -n $climbed && $climbed -gt $own ]]; then
        echo "$file:$line: includes $target, of the ${LAYERS[$climbed]%%:*} layer above ${entry%%:*}" >&2
        status=1
      fi
    done < <(grep -n -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
               sed -E 's/^([0-9]+):.*"([^"]+)"/\1:\2/')
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
done
exit $status
