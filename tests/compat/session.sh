#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs inside the terminal under test, in place of a user's shell. Notes the
# terminal's size, character encoding and line modes, runs pavokdem under strace
# (which leaves pavokdem on this very terminal and logs every byte it writes and
# reads, each call stamped with the wall clock's time), notes the line modes
# again, then reports whatever the terminal still sends while the harness moves
# and clicks the mouse over it.
#
# Usage: session.sh RUN_DIR PAVOKDEM DOCS_DIR [FORE BACK]
# FORE and BACK (#rrggbb) set the terminal's default colours first, through OSC 10
# and 11, for a terminal that takes its colours from no option.
set -u
run=$1 demo=$2 docs=$3
echo $$ >"$run/session.pid"
if [ $# -ge 5 ]; then printf '\033]10;%s\007\033]11;%s\007' "$4" "$5"; fi

# Where the cursor stands after writing $1 at the start of the row: its column,
# counted from 1. It is measured from the start of the row as the terminal
# reports it, since some count from 0 there (dvtm).
cursor_after() {
  local saved start="" reply=""
  saved=$(stty -g)
  stty raw -echo
  printf '\r\033[6n' >/dev/tty
  IFS= read -r -s -t 5 -d R start
  printf '%b\033[6n' "$1" >/dev/tty
  IFS= read -r -s -t 5 -d R reply
  stty "$saved"
  printf '\r\033[K' >/dev/tty
  start=${start##*;} reply=${reply##*;}
  if [[ $start =~ ^[0-9]+$ && $reply =~ ^[0-9]+$ ]]; then echo $((reply - start + 1)); else echo "$reply"; fi
}

# The terminal's character encoding, from where the cursor goes: "é" in UTF-8 is
# one character there and two bytes on an 8-bit terminal. There 0x9B and "5C"
# move five columns where C1 controls work (xterm in ISO 8859-1), write two
# characters where C1 codes show as nothing (urxvt), and three where every byte
# past 0x7F shows as a replacement (VTE in ASCII).
probe_encoding() {
  local col
  col=$(cursor_after '\0303\0251')
  case $col in
    2) echo utf8; return ;;
    3) ;;
    *) echo "unknown: \"é\" took the cursor to column '$col'"; return ;;
  esac
  col=$(cursor_after '\0233''5C')
  case $col in
    6) echo 8bit ;;
    3) echo 8bit-noc1 ;;
    4) echo ascii ;;
    *) echo "unknown: 0x9B 5C took the cursor to column '$col'" ;;
  esac
}

# Appends what the terminal sends to $1 until $2 exists, for at most 15 s. Each
# read waits a tenth of a second at most, so this never spins.
collect_input() {
  local saved end=$((SECONDS + 15))
  saved=$(stty -g)
  stty -icanon -echo min 0 time 1
  : >"$1"
  while [ ! -e "$2" ] && [ $SECONDS -lt $end ]; do
    dd bs=256 count=1 status=none >>"$1"
  done
  stty "$saved"
}

probe_encoding >"$run/encoding"
stty size >"$run/size"
echo "${TERM:-}" >"$run/term"
stty -a >"$run/stty-before"
touch "$run/ready"

cd "$docs" || exit 1
strace -f -q -ttt --seccomp-bpf -e trace=read,write,writev -e read=0 -e write=1,2 -xx \
  -o "$run/pavokdem.strace" "$demo"
echo $? >"$run/status"
stty -a >"$run/stty-after"

touch "$run/ended"
collect_input "$run/after-input" "$run/probe-done"
touch "$run/probed"
# Stay on until the harness has its last screenshot.
end=$((SECONDS + 20))
while [ ! -e "$run/close" ] && [ $SECONDS -lt $end ]; do sleep 0.1; done
