#!/bin/sh
# SPDX-License-Identifier: MIT
# Terminology under openbox starts its command at the size it was given, then
# for a moment has one row less and is resized back: this waits (up to 10 s)
# until the size has been ROWS COLS for a whole second, notes each size it saw
# with the time in LOG, then runs the command.
#
# Usage: sized.sh ROWS COLS LOG COMMAND...
want="$1 $2" log=$3
shift 3
: >"$log"
last='' steady=0 tries=0
while [ "$steady" -lt 20 ] && [ "$tries" -lt 200 ]; do
  size=$(stty size)
  if [ "$size" != "$last" ]; then
    echo "$(date +%s.%N) $size" >>"$log"
    last=$size
  fi
  if [ "$size" = "$want" ]; then steady=$((steady + 1)); else steady=0; fi
  tries=$((tries + 1))
  sleep 0.05
done
exec "$@"
