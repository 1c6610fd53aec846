# SPDX-License-Identifier: MIT
# dvtm inside xterm, a row of terminals.sh, as the screen and tmux rows run. With
# one window dvtm hides its status bar, so the pane has all of xterm's 25 rows.
# dvtm takes each command as one shell command line.

row_dvtm_programs() { echo dvtm xterm; }

row_dvtm_version() {
  echo "dvtm $(package_version dvtm) in xterm $(xterm -version 2>/dev/null | sed -n 's/^XTerm(\([0-9]*\)).*/\1/p')"
}

row_dvtm_command() {
  local fore=$1 back=$2
  shift 2
  TERMINAL_CMD=(xterm -geometry 80x25+0+0 -fa "$COMPAT_FONT" -fs 11 -fg "$fore" -bg "$back"
    -e dvtm "$(printf '%q ' "$@")")
}

# The reads of the run's pavokdem, one line of hex (\xNN) each.
row_dvtm_reads() { sed -n 's/^[0-9]\+ \+[0-9.]\+ read(0, "\([^"]*\)".*/\1/p' "$RUN_DIR/pavokdem.strace"; }

# dvtm passes mouse reports on in the legacy encoding only (not SGR), each
# coordinate as 32 plus the cell counted from 0 where it should count from 1.
# legacy_click BUTTON ROW COL: a press and its release there, as dvtm sends them.
row_dvtm_legacy_click() {
  local b r c
  printf -v b '\\x%02x' $((32 + $1))
  printf -v c '\\x%02x' $((32 + $3 - 1))
  printf -v r '\\x%02x' $((32 + $2 - 1))
  printf '\\x1b\\x5b\\x4d%s%s%s\\x1b\\x5b\\x4d\\x23%s%s' "$b" "$c" "$r" "$c" "$r"
}

row_dvtm_limit() {
  local check=$1 seen=$2 button col part why=()
  case $check in
    mod-keys)
      # Each key that failed, only as dvtm loses or changes it.
      while read -r part; do
        case $part in
          "Ctrl+Right=74h gave nothing")
            row_dvtm_reads | grep -qF '\x1b\x5b\x31\x3b\x35\x43' && return 0
            why+=("dvtm passed on nothing for Ctrl+Right (nothing read): tmux and screen pass it on")
            ;;
          "Alt+X=2Dh gave nothing")
            row_dvtm_reads | grep -qxF '\xc3\xb8' || return 0
            why+=("the xterm outside dvtm sent Alt+X as U+00F8 (its eightBitInput default; read as c3 b8), which dvtm passes on: set XTerm*metaSendsEscape: true")
            ;;
          *) return 0 ;;
        esac
      done <<<"${seen//; /$'\n'}"
      joined "${why[@]}"
      ;;
    motion)
      # Motion with no button held: button byte 32 + 35.
      [ "$(row_dvtm_reads | grep -c '\\x1b\\x5b\\x4d\\x43')" -eq 0 ] || return 0
      grep -qvE '^pointer on \([0-9]+,[0-9]+\): (inverted cell at|no inverted cell)' <<<"${seen//; pointer/$'\n'pointer}" &&
        return 0
      echo "dvtm sent no motion report without a button held (mode 1003; none read); the pointer goes" \
        "where a button is pressed: click where you mean"
      ;;
    left | right)
      # Only the click between the boxes, on row 12, and only when it came a cell up and left.
      [ "$check" = left ] && button=0 col=28
      [ "$check" = right ] && button=2 col=53
      [[ $seen == "click on column $col: "* && $seen != *"; click on"* ]] || return 0
      [ "$(row_dvtm_reads | grep '^\\x1b\\x5b\\x4d' | tail -n 1)" = "$(row_dvtm_legacy_click "$button" 12 "$col")" ] ||
        return 0
      echo "dvtm sent the click on row 12, column $col as row 11, column $((col - 1)) (its legacy reports" \
        "count from 0), which is inside a box: aim one cell right of and below the cell meant"
      ;;
  esac
}
