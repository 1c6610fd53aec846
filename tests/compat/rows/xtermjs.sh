# SPDX-License-Identifier: MIT
# xterm.js in Chromium, a row of terminals.sh: a page of our own opens xterm.js
# (Debian's node-xterm) and a small server (rows/xtermjs/server.py) joins it by
# a websocket to a pseudo-terminal that runs the session, as VS Code's terminal
# joins xterm.js to node-pty.

XTERMJS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/xtermjs" && pwd)
XTERMJS_LIB=/usr/share/nodejs/xterm/lib

# The modules are no program: a name that is none stands for them when missing.
row_xtermjs_programs() {
  echo chromium /usr/bin/python3
  [ -e "$XTERMJS_LIB/public/Terminal.js" ] || echo node-xterm
  /usr/bin/python3 -c 'import websockets' 2>/dev/null || echo python3-websockets
}

row_xtermjs_version() {
  local chromium
  chromium=$(package_version chromium)
  echo "xterm.js $(package_version node-xterm | sed 's/+.*//'), Chromium ${chromium%%.*}"
}

row_xtermjs_command() {
  local fore=$1 back=$2
  shift 2
  TERMINAL_CMD=(/usr/bin/python3 -B "$XTERMJS_DIR/server.py" "$RUN_DIR/xtermjs" "$fore" "$back" "$@")
}

# WINDOW is the terminal's cells on the X screen, as the page tells them once
# the pointer has moved over it.
row_xtermjs_window() {
  local geometry=$RUN_DIR/xtermjs/geometry x y w h
  IFS=, read -r x y w h <<<"$WINDOW"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  xdotool mousemove $((x + w / 2 + 1)) $((y + h / 2 + 1))
  wait_for 10 test -s "$geometry" || return 1
  WINDOW=$(cat "$geometry")
  IFS=, read -r x y w h <<<"$WINDOW"
  SHOT_WINDOW="0,0,$w,$h"
}

# xterm.js 3.8.1's known limits, each only with its symptom and with the bytes
# that show it in the run's input.
row_xtermjs_limit() {
  local check=$1 seen=$2 col button
  case $check in
    motion)
      compat_motion_unreported "$seen" || return 0
      echo "xterm.js 3.8.1 reports motion only while a button is held (Terminal.js, bindMouse: the mousemove listener is added at a press and removed at its release), never for mode 1003 (pavokdem asked for it and read no motion report); the pointer follows clicks and drags, and the keyboard reaches every box"
      ;;
    left | right)
      # Only the click between the boxes, and only when it came in urxvt's form
      # (1015) a cell right and down: 32 + the button, the cell counted from 2.
      [ "$check" = left ] && col=28 button=32
      [ "$check" = right ] && col=53 button=34
      compat_one_part "$seen" "click on column $col: " || return 0
      [ "$(compat_last_press)" = "\e[$button;$((col + 1));13M" ] || return 0
      printf '%s\n' "xterm.js 3.8.1 sends urxvt's form (1015) before SGR's (1006) when both are on, one cell too far right and down (Terminal.js, bindMouse/sendEvent: pos.x++ and pos.y++ on coordinates getRawByteCoords already counts from 1): the click on row 12, column $col came as \\e[$button;$((col + 1));13M, so the click between two boxes lands in the right one; with 3.8.1 aim a cell up and left, or use Tab and Enter"
      ;;
  esac
}

# The rows as xterm.js holds them in its buffer, from the page through the server.
xtermjs_buffer() {
  /usr/bin/python3 -c 'import sys, urllib.request
sys.stdout.write(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())' \
    "http://127.0.0.1:$(cat "$RUN_DIR/xtermjs/port")/buffer"
}

# xtermjs_buffer_matches: xterm.js's buffer holds the screen the harness replays
# from what pavokdem wrote, row by row; tried again for up to 5 s, as the clock
# may tick between the two reads. SEEN names the first row that differs.
xtermjs_buffer_matches() {
  local end=$((SECONDS + 5)) written held
  while :; do
    "$COMPAT_SCREEN" dump "$RUN_DIR/pavokdem.strace" "$ENCODING" | sed 's/^ *[0-9]*|//' >"$RUN_DIR/xtermjs/written.txt"
    xtermjs_buffer >"$RUN_DIR/xtermjs/buffer.txt" 2>"$RUN_DIR/xtermjs/buffer.err"
    written=$(cat "$RUN_DIR/xtermjs/written.txt") held=$(cat "$RUN_DIR/xtermjs/buffer.txt")
    [ "$written" = "$held" ] && [ -n "$held" ] && return 0
    [ $SECONDS -lt $end ] || break
    sleep 0.1
  done
  SEEN=$(diff <(printf '%s\n' "$written") <(printf '%s\n' "$held") | awk '
    /^[0-9]/ {sub(/[acd,].*/, ""); row = $0}
    /^</ && !w {w = substr($0, 3)} /^>/ && !h {h = substr($0, 3)}
    END {printf "row %s: written \"%s\", xterm.js holds \"%s\"", row, w, h}')
  [ -s "$RUN_DIR/xtermjs/buffer.err" ] && SEEN+="; $(tail -n 1 "$RUN_DIR/xtermjs/buffer.err")"
  return 1
}

# The main run's own check: not reached when the run ends before the menu.
row_xtermjs_checks() { echo buffer; }

# The buffer check once the menu is up and again before the end; a failure at
# the menu is recorded at once, as the run may not reach its end.
XTERMJS_BUFFER=
row_xtermjs_hook() {
  case $1 in
    started)
      XTERMJS_BUFFER=ok
      xtermjs_buffer_matches && return
      XTERMJS_BUFFER=FAIL
      record buffer FAIL "at the menu: $SEEN"
      ;;
    ending)
      [ "$XTERMJS_BUFFER" = ok ] || return 0
      if xtermjs_buffer_matches; then record buffer ok; else record buffer FAIL "before the end: $SEEN"; fi
      ;;
  esac
}
