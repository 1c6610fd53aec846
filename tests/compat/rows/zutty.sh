# SPDX-License-Identifier: MIT
# Zutty, a row of terminals.sh. It draws through OpenGL (Mesa's software
# renderer under Xvfb) and finds its font by name under /usr/share/fonts.

row_zutty_programs() { echo zutty; }

row_zutty_version() { echo "zutty $(package_version zutty)"; }

row_zutty_command() {
  local fore=$1 back=$2
  shift 2
  TERMINAL_CMD=(zutty -geometry 80x25 -font DejaVuSansMono -fontsize 15 -fg "$fore" -bg "$back" -quiet -e "$@")
}
