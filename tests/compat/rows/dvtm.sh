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
    -e dvtm "$(compat_sh_quote "$@")")
}

# dvtm passes mouse reports on in the legacy encoding only (not SGR), each
# coordinate as 32 plus the cell counted from 0 where it should count from 1.
# row_dvtm_legacy_report CODE ROW COL: one report, as compat_reads shows it.
row_dvtm_legacy_report() {
  local byte out='\e[M'
  for byte in $((32 + $1)) $((32 + $3 - 1)) $((32 + $2 - 1)); do
    if [ "$byte" -le 126 ] && [ "$byte" -ne 92 ]; then
      out+=$(printf "\\$(printf '%03o' "$byte")")
    else
      out+=$(printf '\\x%02x' "$byte")
    fi
  done
  printf '%s' "$out"
}

# row_dvtm_legacy_click BUTTON ROW COL: a press and its release (code 3) there.
row_dvtm_legacy_click() { row_dvtm_legacy_report "$1" "$2" "$3" && row_dvtm_legacy_report 3 "$2" "$3"; }

# row_dvtm_last_reports: the last two legacy reports read, joined, whether
# they came in one read or two.
row_dvtm_last_reports() {
  compat_reads | grep -oE '\\e\[M(\\x[0-9a-f]{2}|[^\\]){3}' | tail -n 2 | tr -d '\n'
}

row_dvtm_limit() {
  local check=$1 seen=$2 button col part why=()
  case $check in
    mod-keys)
      # Each key that failed, only as dvtm loses or changes it.
      while read -r part; do
        case $part in
          "Ctrl+Right=74h gave nothing")
            compat_reads | grep -qF '\e[1;5C' && return 0
            why+=("dvtm passed on nothing for Ctrl+Right (nothing read): tmux and screen pass it on")
            ;;
          "Alt+X=2Dh gave nothing")
            compat_reads | grep -qxF '\xc3\xb8' || return 0
            why+=("the xterm outside dvtm sent Alt+X as U+00F8 (its eightBitInput default; read as c3 b8), which dvtm passes on: set XTerm*metaSendsEscape: true")
            ;;
          *) return 0 ;;
        esac
      done <<<"${seen//; /$'\n'}"
      joined "${why[@]}"
      ;;
    motion)
      compat_motion_unreported "$seen" || return 0
      echo "dvtm sent no motion report without a button held (mode 1003, which pavokdem asked for; none" \
        "read); the pointer goes where a button is pressed: click where you mean"
      ;;
    left | right)
      # Only the click between the boxes, on row 12, and only when it came a cell up and left.
      [ "$check" = left ] && button=0 col=28
      [ "$check" = right ] && button=2 col=53
      compat_one_part "$seen" "click on column $col: " || return 0
      [ "$(row_dvtm_last_reports)" = "$(row_dvtm_legacy_click "$button" 12 "$col")" ] || return 0
      echo "dvtm sent the click on row 12, column $col as row 11, column $((col - 1)) (its legacy reports" \
        "count from 0), which is inside a box: aim one cell right of and below the cell meant"
      ;;
  esac
}
