# SPDX-License-Identifier: MIT
# The terminals the harness runs pavokdem in: whether each is installed, its
# version, and the command that opens it at 80x25 cells in a given theme.
# Sourced by compat.sh.
#
# A row may live in rows/NAME.sh instead, which defines row_NAME_programs,
# row_NAME_version and row_NAME_command (as terminal_programs, terminal_version
# and terminal_command below, for that row), and may define:
#   row_NAME_window      after the terminal's window is found: sets WINDOW and
#                        SHOT_WINDOW to the cells' area where it differs (x11.sh);
#   row_NAME_limit CHECK SEEN
#                        prints why a failed CHECK is a known limit of the
#                        terminal, with its workaround; prints nothing otherwise;
#   row_NAME_hook EVENT [ARG]
#                        at the run's events, in the harness's own shell:
#                        "started" (the menu is up in the main run), "ending"
#                        (before the main run closes), "failed-CHECK SEEN" (CHECK
#                        failed, before row_NAME_limit is asked: evidence that
#                        needs the screen is gathered here, never in the limit)
#                        and "after-CHECK RESULT" (CHECK was recorded: a limit's
#                        way back to the menu, say; amend_result files a failure);
#   row_NAME_checks      prints the main run's checks of the row's own, for
#                        those not reached to be recorded as "-";
#   row_NAME_runs        prints the names of the row's own run functions, run
#                        after the four (COMPAT_RUNS may name them too);
#   row_NAME_drawn CHECK after CHECK's screen was read back right (lang-c): fails,
#                        saying what its screenshot shows, where the terminal drew
#                        it otherwise than it was sent.
# A dash in NAME is an underscore in these names.

COMPAT_TERMINALS=(xterm urxvt mlterm st lxterminal kitty alacritty screen tmux tmux-kitty)
COMPAT_FONT="DejaVu Sans Mono"

COMPAT_ROWS_DIR=$(dirname "${BASH_SOURCE[0]}")/rows
# shellcheck source=row_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/row_helpers.sh"
for row_file in "$COMPAT_ROWS_DIR"/*.sh; do
  [ -e "$row_file" ] || continue
  # shellcheck source=/dev/null
  source "$row_file"
  row_file=${row_file##*/}
  COMPAT_TERMINALS+=("${row_file%.sh}")
done
unset row_file

# row_has NAME WHAT: the row defines row_NAME_WHAT.
row_has() { declare -F "row_${1//-/_}_$2" >/dev/null; }

# row_call NAME WHAT [ARG...]: runs row_NAME_WHAT when the row defines it; false
# when it does not.
row_call() {
  row_has "$1" "$2" || return 1
  local fn="row_${1//-/_}_$2"
  shift 2
  "$fn" "$@"
}

# The programs a setup needs; screen and tmux run inside xterm, tmux-kitty is tmux
# inside kitty (whose Alt sends ESC and the key, where xterm's sets the eighth bit).
terminal_programs() {
  row_call "$1" programs && return
  case $1 in
    screen | tmux) echo "$1 xterm" ;;
    tmux-kitty) echo "tmux kitty" ;;
    *) echo "$1" ;;
  esac
}

terminal_installed() {
  local p
  for p in $(terminal_programs "$1"); do command -v "$p" >/dev/null || return 1; done
}

package_version() { dpkg-query -W -f '${Version}' "$1" 2>/dev/null | sed 's/-[^-]*$//'; }

terminal_version() {
  row_call "$1" version && return
  local xterm
  xterm="xterm $(xterm -version 2>/dev/null | sed -n 's/^XTerm(\([0-9]*\)).*/\1/p')"
  case $1 in
    xterm) echo "$xterm" ;;
    urxvt) echo "urxvt $(urxvt -help 2>&1 | sed -n '1s/.* v\([0-9.]*\).*/\1/p')" ;;
    mlterm) echo "mlterm $(mlterm --version 2>&1 | sed -n '1s/.*version \([0-9.]*\).*/\1/p')" ;;
    st) st -v 2>&1 | head -n 1 ;;
    # lxterminal tells its version only on a display.
    lxterminal) echo "lxterminal $(package_version lxterminal), VTE $(package_version libvte-2.91-0)" ;;
    kitty) kitty --version 2>&1 | awk '{print $1, $2}' ;;
    alacritty) alacritty --version 2>&1 | awk '{print $1, $2}' ;;
    screen) echo "screen $(screen --version 2>&1 | awk '{print $3}') in $xterm" ;;
    tmux) echo "$(tmux -V 2>&1) in $xterm" ;;
    tmux-kitty) echo "$(tmux -V 2>&1) in $(terminal_version kitty)" ;;
  esac
}

# Fills TERMINAL_CMD with the command that opens terminal $1 with colours $2 (fore)
# on $3 (back) and runs the command in the remaining arguments. Config files go in
# $HOME, which the caller has made new for this run.
terminal_command() {
  local name=$1 fore=$2 back=$3
  shift 3
  row_call "$name" command "$fore" "$back" "$@" && return
  local xterm=(xterm -geometry 80x25+0+0 -fa "$COMPAT_FONT" -fs 11 -fg "$fore" -bg "$back")
  local kitty=(kitty --config NONE -o "font_family=$COMPAT_FONT" -o font_size=11
    -o initial_window_width=80c -o initial_window_height=25c -o remember_window_size=no
    -o "foreground=$fore" -o "background=$back")
  case $name in
    xterm) TERMINAL_CMD=("${xterm[@]}" -e "$@") ;;
    urxvt)
      TERMINAL_CMD=(urxvt -geometry 80x25+0+0 -fn "xft:$COMPAT_FONT:size=11" -fg "$fore" -bg "$back" +sb -b 2 -e "$@")
      ;;
    mlterm) TERMINAL_CMD=(mlterm --geometry 80x25+0+0 --sb=false -w 15 --fg "$fore" --bg "$back" -e "$@") ;;
    # st's colours are built in: the session sets the theme's through OSC 10 and 11.
    st) TERMINAL_CMD=(st -g 80x25+0+0 -f "$COMPAT_FONT:size=11" -e "$@" "$fore" "$back") ;;
    lxterminal)
      mkdir -p "$HOME/.config/lxterminal"
      cat >"$HOME/.config/lxterminal/lxterminal.conf" <<CONF
[general]
fontname=$COMPAT_FONT 11
fgcolor=$fore
bgcolor=$back
hidescrollbar=true
hidemenubar=true
geometry_columns=80
geometry_rows=25
CONF
      TERMINAL_CMD=(lxterminal --no-remote --geometry=80x25 -e "$(printf '%q ' "$@")")
      ;;
    kitty) TERMINAL_CMD=("${kitty[@]}" "$@") ;;
    alacritty)
      TERMINAL_CMD=(alacritty --config-file /dev/null -o window.dimensions.columns=80 -o window.dimensions.lines=25
        -o "font.normal.family='$COMPAT_FONT'" -o font.size=11
        -o "colors.primary.foreground='$fore'" -o "colors.primary.background='$back'" -e "$@")
      ;;
    screen)
      printf 'startup_message off\n' >"$HOME/screenrc"
      mkdir -m 700 -p "$HOME/screen"
      TERMINAL_CMD=(env SCREENDIR="$HOME/screen" "${xterm[@]}" -e screen -q -c "$HOME/screenrc" "$@")
      ;;
    tmux)
      # Without the status line the pane has all 25 rows.
      printf 'set -g status off\n' >"$HOME/tmux.conf"
      mkdir -m 700 -p "$HOME/tmux"
      TERMINAL_CMD=(env TMUX_TMPDIR="$HOME/tmux" "${xterm[@]}" -e tmux -f "$HOME/tmux.conf" -L compat new-session "$@")
      ;;
    tmux-kitty)
      printf 'set -g status off\n' >"$HOME/tmux.conf"
      mkdir -m 700 -p "$HOME/tmux"
      TERMINAL_CMD=(env TMUX_TMPDIR="$HOME/tmux" "${kitty[@]}" tmux -f "$HOME/tmux.conf" -L compat new-session "$@")
      ;;
  esac
}
