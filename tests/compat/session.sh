#!/usr/bin/env bash
# Runs inside the terminal under test, in place of a user's shell. Notes the
# terminal's size, character encoding and line modes, runs pavokdem under strace
# (which leaves pavokdem on this very terminal and logs every byte it writes and
# reads), notes the line modes again, then reports whatever the terminal still
# sends while the harness moves and clicks the mouse over it.
#
# Usage: session.sh RUN_DIR PAVOKDEM DOCS_DIR [FORE BACK]
# FORE and BACK (#rrggbb) set the terminal's default colours first, through OSC 10
# and 11, for a terminal that takes its colours from no option.
set -u
run=$1 demo=$2 docs=$3
echo $$ >"$run/session.pid"
if [ $# -ge 5 ]; then printf '\033]10;%s\007\033]11;%s\007' "$4" "$5"; fi

# The column the cursor reaches after "é" in UTF-8 tells the terminal's encoding:
# column 2 for one character, 3 for two 8-bit ones.
probe_encoding() {
  local saved reply=""
  saved=$(stty -g)
  stty raw -echo
  printf '\r\303\251\033[6n' >/dev/tty
  IFS= read -r -s -t 5 -d R reply
  stty "$saved"
  printf '\r\033[K' >/dev/tty
  case ${reply##*;} in
    2) echo utf8 ;;
    3) echo 8bit ;;
    *) echo "unknown (reply '${reply#?}')" ;;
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
strace -f -q --seccomp-bpf -e trace=read,write,writev -e read=0 -e write=1,2 -xx \
  -o "$run/pavokdem.strace" "$demo"
echo $? >"$run/status"
stty -a >"$run/stty-after"

touch "$run/ended"
collect_input "$run/after-input" "$run/probe-done"
touch "$run/probed"
# Stay on until the harness has its last screenshot.
end=$((SECONDS + 20))
while [ ! -e "$run/close" ] && [ $SECONDS -lt $end ]; do sleep 0.1; done
