# SPDX-License-Identifier: MIT
# The table of results: one row per terminal with its version and a result per
# check, then what each check that failed or met a limit saw, and the delays the
# timed checks measured. Sourced by compat.sh.

REPORT_CHECKS=(startup motion left right tap clock tab shift-tab enter esc restored boxes lang-c light dark mod-keys buffer
  utf8 utf8-end)

# The result of check $2 for terminal $1 ("" when none was recorded).
result_of() { awk -F'\t' -v c="$2" '$1 == c {print $2; exit}' "$OUT/$1/results"; }

print_report() {
  local name check version line width names=10 versions=28
  local -a widths
  for name in "$@"; do
    [ ${#name} -gt "$names" ] && names=${#name}
    version=$(cat "$OUT/$name/version")
    [ ${#version} -gt "$versions" ] && versions=${#version}
  done
  printf '%-*s  %-*s' "$names" terminal "$versions" version
  for check in "${REPORT_CHECKS[@]}"; do
    width=${#check}
    [ "$width" -lt 5 ] && width=5
    widths+=("$width")
    printf '  %-*s' "$width" "$check"
  done
  printf '\n'
  for name in "$@"; do
    version=$(cat "$OUT/$name/version")
    printf '%-*s  %-*s' "$names" "$name" "$versions" "$version"
    if [ "$version" != "not installed" ]; then
      local i=0
      for check in "${REPORT_CHECKS[@]}"; do
        printf '  %-*s' "${widths[$i]}" "$(result_of "$name" "$check")"
        i=$((i + 1))
      done
    fi
    printf '\n'
  done
  printf '\nok: passed; FAIL: failed; limit: a documented limit of that terminal; -: not reached\n'
  local notes
  for name in "$@"; do
    while IFS=$'\t' read -r check result seen; do
      [ -n "$seen" ] || [ "$result" = FAIL ] || [ "$result" = limit ] || continue
      printf '%s %s (%s): %s\n' "$name" "$check" "$result" "$seen"
    done <"$OUT/$name/results"
    for notes in "$OUT/$name"/*/notes; do
      [ -e "$notes" ] || continue
      notes=${notes%/notes}
      printf '%s %s run: %s\n' "$name" "${notes##*/}" "$(sort -u "$notes/notes" | tr '\n' ' ')"
    done
  done
}
