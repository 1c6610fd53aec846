#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs pavokdem in each installed terminal of terminals.sh under Xvfb, drives it as
# a user would, checks what it shows and prints a table of the results.
#
# Usage: compat.sh BUILD_DIR OUT_DIR [TERMINAL...]
#   BUILD_DIR holds pavokdem and the library; OUT_DIR gets the runs, the
#   screenshots (shots/) and the table; OUT_DIR/helper/compat_screen is the screen
#   reader, built first; OUT_DIR/helper/key_probe is built here.
# Exits 1 when a check fails. A terminal that is not installed is only reported,
# unless it was named: then the run it was asked for did not happen, and that fails.
set -u -o pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
DOCS=$(cd "$HERE/../../docs" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR [TERMINAL...]" >&2; exit 2; }
PAVOKDEM=$(cd "$1" && pwd)/pavokdem
BUILD_DIR=$(cd "$1" && pwd)
mkdir -p "$2/shots"
OUT=$(cd "$2" && pwd)
SHOTS=$OUT/shots
COMPAT_SCREEN=$OUT/helper/compat_screen
# The keys run's program, built here against BUILD_DIR's library.
PROBE=$OUT/helper/key_probe
shift 2

# wait_for SECONDS COMMAND...: tries COMMAND every 50 ms until it succeeds.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

gone() { ! kill -0 "$1" 2>/dev/null; }

# stop_process PID [NAME]: TERM, then KILL after 3 s. A negative PID is a process
# group. With NAME, only while the process's command line still holds it.
stop_process() {
  local pid=$1
  if [ $# -ge 2 ]; then
    [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "$2" || return 0
  fi
  kill -TERM -- "$pid" 2>/dev/null || return 0
  wait_for 3 gone "$pid" || kill -KILL -- "$pid" 2>/dev/null
  [ "$pid" -gt 0 ] && wait "$pid" 2>/dev/null
  return 0
}

source "$HERE/terminals.sh"
source "$HERE/x11.sh"
source "$HERE/steps.sh"
source "$HERE/report.sh"

# Every way out ends the terminal of the run going on and its display.
trap end_run EXIT
trap 'exit 130' INT TERM HUP

missing=()
for tool in Xvfb xdotool xwininfo import convert strace; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "compat: missing ${missing[*]} (scripts/deps.sh compat installs them)" >&2
  exit 2
fi
for file in "$PAVOKDEM" "$COMPAT_SCREEN"; do
  [ -x "$file" ] || { echo "compat: no $file; build it first" >&2; exit 2; }
done
# build_probe: PROBE from key_probe.c and the library (static, or else shared).
build_probe() {
  local lib=("$BUILD_DIR/libpavok.a")
  [ -e "${lib[0]}" ] || lib=(-L"$BUILD_DIR" -lpavok -Wl,-rpath,"$BUILD_DIR")
  mkdir -p "$OUT/helper"
  "${CC:-cc}" -std=c11 -Wall -Wextra -I"$HERE/../../include" -I"$BUILD_DIR/include" "$HERE/key_probe.c" \
    "${lib[@]}" -lstdc++ -lm -o "$PROBE"
}
if ! build_probe; then
  echo "compat: cannot build $PROBE against the library in $BUILD_DIR" >&2
  exit 2
fi
if ! strace -f -q -o /dev/null true 2>/dev/null; then
  echo "compat: strace cannot trace here (ptrace not allowed?)" >&2
  exit 2
fi

named=$#
selected=("$@")
[ ${#selected[@]} -gt 0 ] || selected=("${COMPAT_TERMINALS[@]}")
for name in "${selected[@]}"; do
  if ! printf '%s\n' "${COMPAT_TERMINALS[@]}" | grep -qx -- "$name"; then
    echo "compat: no terminal '$name'; known: ${COMPAT_TERMINALS[*]}" >&2
    exit 2
  fi
done

for name in "${selected[@]}"; do
  if terminal_installed "$name"; then
    echo "compat: $name" >&2
    run_setup "$name"
  else
    mkdir -p "$OUT/$name"
    echo "not installed" >"$OUT/$name/version"
    : >"$OUT/$name/results"
  fi
done

print_report "${selected[@]}" | tee "$OUT/table.txt"
status=0
for name in "${selected[@]}"; do
  grep -q "	FAIL	" "$OUT/$name/results" && status=1
  if [ "$named" -gt 0 ] && [ "$(cat "$OUT/$name/version")" = "not installed" ]; then
    echo "compat: $name was asked for but is not installed" >&2
    status=1
  fi
done
exit $status
