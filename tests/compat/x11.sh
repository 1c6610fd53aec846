# SPDX-License-Identifier: MIT
# The X display the terminals run on, and a user's hands and eyes on it: an Xvfb
# server with no window manager (so the keyboard goes to the window under the
# pointer), the pointer and keys through XTest (xdotool, never with --window,
# which would send synthetic events that xterm ignores), and screenshots.
# Sourced by compat.sh; uses wait_for and COMPAT_SCREEN.

XVFB_PID=
# The terminal's top-level window as x,y,width,height, and the same place within
# a screenshot cut to it.
WINDOW=
SHOT_WINDOW=

# Starts Xvfb on a free display and exports DISPLAY; false when it does not come up.
# Should the harness be killed outright, the display still ends after 5 minutes,
# and the terminal on it with it.
xvfb_start() {
  local dir=$1
  rm -f "$dir/display"
  timeout -k 5 300 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_for 10 test -s "$dir/display" || return 1
  DISPLAY=:$(head -n 1 "$dir/display")
  export DISPLAY
}

xvfb_stop() {
  [ -n "$XVFB_PID" ] || return 0
  stop_process "$XVFB_PID"
  XVFB_PID=
}

# The largest mapped window under the root: the terminal, the only client.
find_terminal_window() {
  local root id best=0 x y w h
  root=$(($(xwininfo -root | awk '/Window id:/ {print $4}')))
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
    [ "$id" -eq "$root" ] && continue
    read -r x y w h < <(xwininfo -id "$id" | awk '
      /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
      /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    if [ $((w * h)) -gt "$best" ]; then
      best=$((w * h))
      WINDOW="$x,$y,$w,$h"
      SHOT_WINDOW="0,0,$w,$h"
    fi
  done
  [ "$best" -gt 0 ]
}

# The pointer to the centre of a cell (row, column from 1).
pointer_to() {
  local x y
  read -r x y < <("$COMPAT_SCREEN" point "$WINDOW" "$1" "$2")
  xdotool mousemove "$x" "$y"
}

click() { xdotool click "$1"; }
# Press and release with nothing between them, as a touchpad tap comes.
tap() { xdotool mousedown 1 mouseup 1; }
press() { xdotool key "$1"; }

# A screenshot of the terminal's window as $1.png, and as $1.ppm for the colour
# check. Taken once two grabs in a row agree, so the terminal has drawn what it
# was sent.
snap() {
  local base=$1 x y w h try
  IFS=, read -r x y w h <<<"$WINDOW"
  grab() { import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 "ppm:$1" 2>/dev/null; }
  grab "$base.ppm" || return 1
  for try in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.05
    grab "$base.next.ppm" || return 1
    cmp -s "$base.ppm" "$base.next.ppm" && break
    mv "$base.next.ppm" "$base.ppm"
  done
  rm -f "$base.next.ppm"
  convert "$base.ppm" "$base.png"
}
