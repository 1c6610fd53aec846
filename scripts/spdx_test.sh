#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# spdx.sh on a scratch repository with one file of each kind: the line lands in
# each file's own comment form and place, other files stay as they were, a second
# run changes nothing, and --check fails before and passes after.
set -euo pipefail

script="$(cd "$(dirname "$0")" && pwd)/spdx.sh"
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
cd "$repo"
git init -q .

failures=0
fail() { echo "spdx test: $*" >&2; failures=$((failures + 1)); }

# name | content before (printf format) | content after, or "same"
cases=(
  "a.cpp|// A file.\nint x;\n|// SPDX-License-Identifier: MIT\n// A file.\nint x;\n"
  "b.h|/* A header. */\n#define B 1\n|/* SPDX-License-Identifier: MIT */\n/* A header. */\n#define B 1\n"
  "inner/c.h|#pragma once\nint F();  // a call\n|// SPDX-License-Identifier: MIT\n#pragma once\nint F();  // a call\n"
  "d.c|#include <stdio.h>\n|/* SPDX-License-Identifier: MIT */\n#include <stdio.h>\n"
  "run.sh|#!/bin/sh\necho hi\n|#!/bin/sh\n# SPDX-License-Identifier: MIT\necho hi\n"
  "CMakeLists.txt|project(x)\n|# SPDX-License-Identifier: MIT\nproject(x)\n"
  "Makefile|all:\n\ttrue\n|# SPDX-License-Identifier: MIT\nall:\n\ttrue\n"
  ".ci/run|#!/usr/bin/env bash\nmake\n|#!/usr/bin/env bash\n# SPDX-License-Identifier: MIT\nmake\n"
  "man/x.3|.TH x 3\n|.\\\\\" SPDX-License-Identifier: MIT\n.TH x 3\n"
  "man/t.1|'\\\\\" t\n.TH t 1\n|'\\\\\" t\n.\\\\\" SPDX-License-Identifier: MIT\n.TH t 1\n"
  "NOTES.md|# Notes\n|<!-- SPDX-License-Identifier: MIT -->\n# Notes\n"
  "done.cpp|// SPDX-License-Identifier: MIT\nint y;\n|same"
  "LICENSE|MIT License\n|same"
  "docs/PAVOK.DOC|# not a comment\n|same"
  "fuzz/corpus/keys|#\\033[A\n|same"
  "data.txt|plain\n|same"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name before _ <<<"$c"
  mkdir -p "$(dirname "$name")"
  printf "$before" >"$name"
done
chmod 755 run.sh
printf 'int untracked;\n' >untracked.cpp
git add -- $(for c in "${cases[@]}"; do echo "${c%%|*}"; done)

if "$script" --check >/dev/null 2>&1; then fail "--check passed with files lacking the line"; fi
listed=$("$script" --check 2>/dev/null || true)
for name in a.cpp b.h inner/c.h d.c run.sh CMakeLists.txt Makefile .ci/run man/x.3 man/t.1 NOTES.md; do
  grep -qx "$name" <<<"$listed" || fail "--check does not list $name"
done
[[ $(wc -l <<<"$listed") -eq 11 ]] || fail "--check lists other files: $listed"

"$script" >/dev/null
for c in "${cases[@]}"; do
  IFS='|' read -r name before after <<<"$c"
  [[ $after == same ]] && after=$before
  diff <(printf "$after") "$name" >/dev/null || fail "$name became: $(cat "$name")"
done
[[ -x run.sh ]] || fail "run.sh lost its execute bit"
[[ $(cat untracked.cpp) == "int untracked;" ]] || fail "an untracked file was changed"

sums=$(git ls-files -z | xargs -0 md5sum)
"$script" >/dev/null
[[ $(git ls-files -z | xargs -0 md5sum) == "$sums" ]] || fail "a second run changed files"
"$script" --check >/dev/null || fail "--check fails after the run"

if ((failures > 0)); then exit 1; fi
echo "spdx test: ok"
