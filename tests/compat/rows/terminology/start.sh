#!/bin/sh
# SPDX-License-Identifier: MIT
# Terminology draws nothing on a display without a window manager: this starts
# openbox on the run's display, opens Terminology once openbox manages the screen,
# and ends openbox when Terminology ends.
#
# Usage: start.sh TERMINOLOGY-ARGUMENT...
openbox &
wm=$!
trap 'kill "$wm" 2>/dev/null' EXIT
trap 'exit 143' TERM HUP INT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "start.sh: openbox did not take the display" >&2
    exit 1
  fi
  sleep 0.05
done
terminology "$@"
