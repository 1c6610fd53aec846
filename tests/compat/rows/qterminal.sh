# SPDX-License-Identifier: MIT
# QTerminal (QTermWidget inside), a row of terminals.sh. Its settings and a colour
# scheme in the theme's colours go in the run's $HOME: the font, no scroll bar,
# menu bar or tab bar, and a window of 80x25 cells and its 2-pixel frame (QTerminal takes its size in
# pixels: the cells of DejaVu Sans Mono 11 at the display's 96 dpi are 9x18).

QTERMINAL_SCHEMES=/usr/share/qtermwidget5/color-schemes

row_qterminal_programs() { echo qterminal; }

row_qterminal_version() {
  echo "qterminal $(package_version qterminal)"
}

# qterminal_rgb '#rrggbb': "r,g,b" in decimal, as its colour schemes write it.
qterminal_rgb() { printf '%d,%d,%d' "0x${1:1:2}" "0x${1:3:2}" "0x${1:5:2}"; }

row_qterminal_command() {
  local fore=$1 back=$2 config=$HOME/.config/qterminal.org part
  shift 2
  mkdir -p "$config/color-schemes"
  # The palette of its BlackOnWhite scheme, with the theme's colours.
  {
    sed '/^\[\(Fore\|Back\)ground/,/^$/d; /^\[General\]/,$d' "$QTERMINAL_SCHEMES/BlackOnWhite.colorscheme"
    printf '[General]\nDescription=Compat\nOpacity=1\n'
    for part in Foreground ForegroundIntense ForegroundFaint; do
      printf '[%s]\nColor=%s\n' "$part" "$(qterminal_rgb "$fore")"
    done
    for part in Background BackgroundIntense BackgroundFaint; do
      printf '[%s]\nColor=%s\n' "$part" "$(qterminal_rgb "$back")"
    done
  } >"$config/color-schemes/Compat.colorscheme"
  cat >"$config/qterminal.ini" <<INI
[General]
AskOnExit=false
colorScheme=Compat
fontFamily=$COMPAT_FONT
fontSize=11
HideTabBarWithOneTab=true
MenuVisible=false
ScrollbarPosition=0
TerminalMargin=0
SavePosOnExit=true
SaveSizeOnExit=true

[MainWindow]
size=@Size(724 454)
pos=@Point(0 0)
isMaximized=false
INI
  # shellcheck disable=SC2034 # the caller runs it
  TERMINAL_CMD=(qterminal -e "$@")
}

# The terminal's input as the run's strace log shows pavokdem read it, a read a
# line, ESC as \e.
qterminal_reads() {
  local hex
  sed -n 's/.* read(0, "\(\(\\x[0-9a-f][0-9a-f]\)*\)".*/\1/p' "$RUN_DIR/pavokdem.strace" | while read -r hex; do
    printf '%b\n' "$hex" | sed 's/\x1b/\\e/g'
  done
}

# Its context menu is a second window on the display, over the terminal's.
qterminal_menu_open() { [ "$(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l)" -gt 2 ]; }
qterminal_menu_closed() { ! qterminal_menu_open; }

row_qterminal_limit() {
  case $1 in
    motion)
      # Every move failed only because the pointer cell stayed put, and no report
      # of a move came at all.
      [ "$(grep -o 'pointer on (' <<<"$2" | wc -l)" -eq "$(grep -o '): inverted cell at' <<<"$2" | wc -l)" ] || return 0
      grep -q 'before the move' <<<"$2" && return 0
      qterminal_reads | grep -qE '\\e\[<(3[2-9]|[45][0-9]|6[0-3]);' && return 0
      printf '%s\n' "QTerminal 1.2 sends no report for a move without a button held (mode 1003):" \
        "pavokdem read nothing while the pointer moved (a move with a button held comes, as \\e[<32;40;13M);" \
        "click or drag to place the pointer, or use Tab and Enter" | tr '\n' ' ' | sed 's/ $//'
      ;;
    right)
      # The right press came, its release did not: QTerminal's context menu took it.
      case $2 in "click on box 5:"*"'\e[<2;40;12M' [screen:"*) ;; *) return 0 ;; esac
      [ "$(qterminal_reads | tail -n 1)" = '\e[<2;40;12M' ] || return 0
      qterminal_menu_open || return 0
      # The menu holds the keyboard and the pointer until Esc closes it. The click
      # is whole at the next key (a key stands for a release that never came), so
      # a space brings page 5 and another the menu, where the run goes on.
      press Escape
      wait_for 3 qterminal_menu_closed || return 0
      press space
      expect 5000 page 5 || return 0
      press space
      expect 5000 menu || return 0
      printf '%s\n' "QTerminal 1.2 opens its context menu on a right press and the menu takes the release:" \
        "pavokdem read \\e[<2;40;12M and nothing after it; once Esc closed the menu, the next key" \
        "completed the click (page 5); click with the left button" | tr '\n' ' ' | sed 's/ $//'
      ;;
  esac
}
