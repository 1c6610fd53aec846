# SPDX-License-Identifier: MIT
# Xfce Terminal (VTE inside), a row of terminals.sh. Its own server would hand
# the window to a terminal already running elsewhere: each run has its own.

row_xfce4_terminal_programs() { echo xfce4-terminal; }

row_xfce4_terminal_version() {
  echo "xfce4-terminal $(package_version xfce4-terminal), VTE $(package_version libvte-2.91-0)"
}

row_xfce4_terminal_command() {
  local fore=$1 back=$2
  shift 2
  # shellcheck disable=SC2034 # the caller runs it
  TERMINAL_CMD=(xfce4-terminal --disable-server --geometry=80x25+0+0 --font="$COMPAT_FONT 11"
    --hide-menubar --hide-toolbar --hide-scrollbar --hide-borders
    --color-text="$fore" --color-bg="$back" -x "$@")
}
