# SPDX-License-Identifier: MIT
# Eterm, a row of terminals.sh. It draws with the X server's core fonts, so it
# is given "fixed", for the multi-byte set as well (without one it gives up in a
# UTF-8 locale), and no theme's background picture, scroll bar or button bar.
#
# Eterm 0.9.6 shows each byte past 0x7F as a cell of its own, so UTF-8 comes out
# as two or three cells of garbage per character and the menu's rows spill over.
# pavokdem runs under LC_ALL=C in it, as a user of Eterm does: the frame then
# comes from the line-drawing set (the boxes limit).

row_eterm_programs() { echo Eterm; }

row_eterm_version() {
  echo "$(Eterm --version 2>&1 | sed -n '1s/^\(Eterm [0-9.]*\).*/\1/p'), pavokdem under LC_ALL=C"
}

row_eterm_command() {
  local fore=$1 back=$2
  shift 2
  TERMINAL_CMD=(Eterm -g 80x25+0+0 -F fixed -M fixed -f "$fore" -b "$back" -P ''
    --scrollbar 0 --buttonbar 0 -e env LC_ALL=C "$@")
}

# The reads of the run's pavokdem, one line of hex (\xNN) each.
row_eterm_reads() { sed -n 's/^[0-9]\+ \+[0-9.]\+ read(0, "\([^"]*\)".*/\1/p' "$RUN_DIR/pavokdem.strace"; }

# How many mouse reports read so far are motion with no button held: button
# byte 32 + 35 in the legacy encoding (Eterm knows no SGR reports).
row_eterm_free_motion() { row_eterm_reads | grep -o '\\x1b\\x5b\\x4d\\x43' | wc -l; }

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
      [ "$(row_eterm_free_motion)" -eq 0 ] || return 0
      grep -qvE '^pointer on \([0-9]+,[0-9]+\): (inverted cell at|no inverted cell)' <<<"${seen//; pointer/$'\n'pointer}" &&
        return 0
      echo "Eterm 0.9.6 sent no motion report without a button held (mode 1003; none read); the pointer" \
        "goes where a button is pressed: click where you mean"
      ;;
    shift-tab)
      [[ $seen == "Shift-Tab on box 1: highlighted: box 1;"* ]] || return 0
      [ "$(row_eterm_reads | tail -n 1)" = '\x09' ] || return 0
      echo "Eterm 0.9.6 sent nothing for Shift-Tab (nothing read after the Tab before it); Tab reaches every box"
      ;;
  esac
}
