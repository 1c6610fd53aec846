# SPDX-License-Identifier: MIT
# Konsole, a row of terminals.sh. Its profile and colour scheme go in the run's
# $HOME: the font, 80x25, no scroll bar, no size hint over the cells, and the
# theme's colours; the menu bar, the tab bar and the tool bars are hidden so
# that the cells fill the window.

row_konsole_programs() { echo konsole; }

row_konsole_version() { echo "konsole $(package_version konsole | sed 's/^[0-9]*://')"; }

row_konsole_command() {
  local fore=$1 back=$2 data=$HOME/.local/share/konsole
  shift 2
  mkdir -p "$data" "$HOME/.config"
  {
    printf '[General]\nDescription=Compat\nOpacity=1\n'
    printf '[Foreground]\nColor=%s\n[ForegroundIntense]\nColor=%s\n' "$(compat_rgb "$fore")" "$(compat_rgb "$fore")"
    printf '[Background]\nColor=%s\n[BackgroundIntense]\nColor=%s\n' "$(compat_rgb "$back")" "$(compat_rgb "$back")"
  } >"$data/Compat.colorscheme"
  cat >"$data/Compat.profile" <<PROFILE
[Appearance]
ColorScheme=Compat
Font=$COMPAT_FONT,11,-1,5,50,0,0,0,0,0

[General]
Name=Compat
Parent=FALLBACK/
TerminalColumns=80
TerminalRows=25
TerminalMargin=0
ShowTerminalSizeHint=false

[Scrolling]
ScrollBarPosition=2
PROFILE
  # Its window's and its session's menus and tool bars come from these files;
  # copies with a higher version and no tool bar take their place.
  mkdir -p "$HOME/.local/share/kxmlgui5/konsole"
  printf '<!DOCTYPE gui SYSTEM "kpartgui.dtd">\n<gui name="konsole" version="999"><MenuBar/></gui>\n' \
    >"$HOME/.local/share/kxmlgui5/konsole/konsoleui.rc"
  printf '<!DOCTYPE gui SYSTEM "kpartgui.dtd">\n<gui name="session" version="999"><MenuBar/></gui>\n' \
    >"$HOME/.local/share/kxmlgui5/konsole/sessionui.rc"
  cat >"$HOME/.config/konsolerc" <<RC
[Desktop Entry]
DefaultProfile=Compat.profile

[MainWindow]
MenuBar=Disabled
ToolBarsMovable=Disabled

[TabBar]
TabBarVisibility=AlwaysHideTabBar

[KonsoleWindow]
RememberWindowSize=false
ShowWindowTitleOnTitleBar=false
RC
  # shellcheck disable=SC2034 # the caller runs it
  TERMINAL_CMD=(konsole --nofork --separate --hide-menubar --hide-tabbar --profile Compat -e "$@")
}
