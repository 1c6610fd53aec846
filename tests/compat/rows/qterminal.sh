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

row_qterminal_command() {
  local fore=$1 back=$2 config=$HOME/.config/qterminal.org part
  shift 2
  mkdir -p "$config/color-schemes"
  # The palette of its BlackOnWhite scheme, with the theme's colours.
  {
    sed '/^\[\(Fore\|Back\)ground/,/^$/d; /^\[General\]/,$d' "$QTERMINAL_SCHEMES/BlackOnWhite.colorscheme"
    printf '[General]\nDescription=Compat\nOpacity=1\n'
    for part in Foreground ForegroundIntense ForegroundFaint; do
      printf '[%s]\nColor=%s\n' "$part" "$(compat_rgb "$fore")"
    done
    for part in Background BackgroundIntense BackgroundFaint; do
      printf '[%s]\nColor=%s\n' "$part" "$(compat_rgb "$back")"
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

# Its context menu is a second window on the display, over the terminal's.
qterminal_menu_open() { [ "$(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l)" -gt 2 ]; }
qterminal_menu_closed() { ! qterminal_menu_open; }

row_qterminal_limit() {
  case $1 in
    motion)
      compat_motion_unreported "$2" || return 0
      printf '%s\n' "QTerminal 1.2 sends no report for a move without a button held (mode 1003, which pavokdem asked for):" \
        "pavokdem read nothing while the pointer moved (a move with a button held comes, as \\e[<32;40;13M);" \
        "click or drag to place the pointer, or use Tab and Enter" | tr '\n' ' ' | sed 's/ $//'
      ;;
    right)
      # The right press came, its release did not, and QTerminal's context menu
      # is open: it took the release.
      case $2 in "click on box 5:"*"'\e[<2;40;12M' [screen:"*) ;; *) return 0 ;; esac
      [ "$(compat_reads | tail -n 1)" = '\e[<2;40;12M' ] || return 0
      qterminal_menu_open || return 0
      printf '%s\n' "QTerminal 1.2 opens its context menu on a right press and the menu takes the release:" \
        "pavokdem read \\e[<2;40;12M and nothing after it, and the menu was open; Esc closes it and" \
        "the next key completes the click; click with the left button" | tr '\n' ' ' | sed 's/ $//'
      ;;
  esac
}

# After the right check's limit the context menu holds the keyboard and the
# pointer until Esc closes it. The click is whole at the next key (a key stands
# for a release that never came), so a space brings page 5 and another the menu,
# where the run goes on; where that fails, the limit is a failure.
row_qterminal_hook() {
  [ "$1 ${2:-}" = "after-right limit" ] || return 0
  press Escape
  if ! wait_for 3 qterminal_menu_closed; then
    amend_result right "QTerminal's context menu stayed open after Esc"
  elif ! { press space && expect 5000 page 5; }; then
    amend_result right "no page 5 after Esc and a key: $SEEN"
  elif ! { press space && expect 5000 menu; }; then
    amend_result right "no menu after a key on page 5: $SEEN"
  fi
}
