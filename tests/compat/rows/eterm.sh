# SPDX-License-Identifier: MIT
# Eterm, a row of terminals.sh. It draws with the X server's core fonts, so it
# is given "fixed", for the multi-byte set as well (without one it gives up in a
# UTF-8 locale), and no theme's background picture, scroll bar or button bar.
#
# Eterm 0.9.6 shows each byte past 0x7F as a cell of its own, so UTF-8 comes out
# as two or three cells of garbage per character and the menu's rows spill over.
# pavokdem runs under LC_ALL=C in it, as a user of Eterm does: the frame then
# comes from the line-drawing set (the boxes limit). One run of the row's own
# (eterm_utf8_run) leaves it in UTF-8, to see the garbage gone after the end.

row_eterm_programs() { echo Eterm; }

row_eterm_version() {
  echo "$(Eterm --version 2>&1 | sed -n '1s/^\(Eterm [0-9.]*\).*/\1/p'), pavokdem under LC_ALL=C"
}

ETERM_LOCALE=C  # pavokdem's: C, or utf8 for the UTF-8 run

row_eterm_command() {
  local fore=$1 back=$2 locale=()
  shift 2
  [ "$ETERM_LOCALE" = C ] && locale=(env LC_ALL=C)
  TERMINAL_CMD=(Eterm -g 80x25+0+0 -F fixed -M fixed -f "$fore" -b "$back" -P ''
    --scrollbar 0 --buttonbar 0 -e "${locale[@]}" "$@")
}

row_eterm_limit() {
  local check=$1 seen=$2
  case $check in
    boxes)
      # Only in an Eterm that is not UTF-8, and when the frame's shape is right:
      # single lines where it has double.
      [ "$ENCODING" != utf8 ] || return 0
      "$COMPAT_SCREEN" wait "$RUN_DIR/pavokdem.strace" "$ENCODING" 100 frame shape >/dev/null 2>&1 || return 0
      echo "Eterm 0.9.6 shows no UTF-8 (the session's probe: \"é\" took two cells), so pavokdem runs" \
        "under LC_ALL=C, where the frame comes from the line-drawing set, which has no double lines"
      ;;
    motion)
      compat_motion_unreported "$seen" || return 0
      echo "Eterm 0.9.6 sent no motion report without a button held (mode 1003, which pavokdem asked for;" \
        "none read); the pointer goes where a button is pressed: click where you mean"
      ;;
    shift-tab)
      [[ $seen == "Shift-Tab on box 1: highlighted: box 1;"* ]] || return 0
      [ "$(compat_reads | tail -n 1)" = '\x09' ] || return 0
      echo "Eterm 0.9.6 sent nothing for Shift-Tab (nothing read after the Tab before it); Tab reaches every box"
      ;;
    utf8)
      # The menu came whole in UTF-8 but Eterm, as the session's probe found,
      # takes each byte past 0x7F as a character of its own.
      [ "$ENCODING" = ascii ] && [ -e "$RUN_DIR/menu-sent" ] || return 0
      echo "Eterm 0.9.6 in a UTF-8 locale shows no UTF-8 (the session's probe: \"é\" took two cells, and" \
        "0x9B 5C three): the menu pavokdem sent in UTF-8 comes out as two or three cells of garbage a" \
        "character; run programs in Eterm under LC_ALL=C, where Pavok draws the frame from the line-drawing set"
      ;;
  esac
}

row_eterm_runs() { echo eterm_utf8_run; }

# eterm_ink_cells PPM: how many of the cells in the screenshot show anything
# but the light theme's background: each cell averaged to one grey pixel.
eterm_ink_cells() {
  local x y w h
  IFS=, read -r x y w h <<<"$SHOT_WINDOW"
  convert "$1" -crop "${w}x$h+$x+$y" +repage -colorspace gray -scale '80x25!' -depth 8 -compress none pgm:- |
    awk 'NR > 3 { for (i = 1; i <= NF; i++) n += $i < 247 } END { print n + 0 }'
}

# pavokdem in Eterm under LANG=C.UTF-8: the menu is garbage there (the utf8
# limit), and once Esc ended it the screen is blank but for the cursor (utf8-end):
# Pavok's closing frame erases it whole, which clears what Eterm drew that no
# comparison of cells knows of.
eterm_utf8_run() {
  local probe_encoding ink
  ETERM_LOCALE=utf8
  start_run utf8 "${LIGHT[@]}" utf8
  local started=$?
  ETERM_LOCALE=C
  if [ $started -ne 0 ]; then
    record utf8 FAIL "$SEEN"
    record utf8-end -
    return
  fi
  # What pavokdem sent, replayed as UTF-8 (the menu-sent mark for the limit);
  # then what Eterm shows, as the probe found.
  probe_encoding=$ENCODING ENCODING=utf8
  if ! { expect 15000 startup && first_key && expect 5000 menu && expect 1000 frame exact; }; then
    ENCODING=$probe_encoding
    record utf8 FAIL "pavokdem's menu in UTF-8: $SEEN"
    record utf8-end -
    return
  fi
  touch "$RUN_DIR/menu-sent"
  ENCODING=$probe_encoding
  if expect 1000 frame exact; then record utf8 ok; else record utf8 FAIL "the frame as Eterm takes the bytes: $SEEN"; fi
  shot utf8
  press Escape
  if ! { expect 3000 exit && wait_for 5 test -e "$RUN_DIR/ended"; }; then
    record utf8-end FAIL "no end after Esc: $SEEN"
    return
  fi
  snap "$SHOTS/$SETUP-utf8-end" || { record utf8-end FAIL "no screenshot after the end"; return; }
  ink=$(eterm_ink_cells "$SHOTS/$SETUP-utf8-end.ppm")
  rm -f "$SHOTS/$SETUP-utf8-end.ppm"
  touch "$RUN_DIR/probe-done"
  if [ -n "$ink" ] && [ "$ink" -le 1 ]; then
    record utf8-end ok "$ink of the cells drawn (at most the cursor's)"
  else
    record utf8-end FAIL "after the end ${ink:-?} cells still show something [shots/$SETUP-utf8-end.png]"
  fi
}
