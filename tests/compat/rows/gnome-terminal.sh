# SPDX-License-Identifier: MIT
# GNOME Terminal (VTE inside), a row of terminals.sh. Its window belongs to a
# server that the client starts through D-Bus: each run has its own session bus,
# where the profile gets the row's settings first (gnome-terminal/start.sh).

row_gnome_terminal_programs() { echo gnome-terminal dbus-run-session gsettings; }

row_gnome_terminal_version() {
  echo "gnome-terminal $(package_version gnome-terminal), VTE $(package_version libvte-2.91-0)"
}

row_gnome_terminal_command() {
  local fore=$1 back=$2
  shift 2
  # shellcheck disable=SC2034 # the caller runs it
  TERMINAL_CMD=(dbus-run-session -- "$COMPAT_ROWS_DIR/gnome-terminal/start.sh" "$COMPAT_FONT 11" "$fore" "$back" "$@")
}

# Its server refuses to run in a locale that is not UTF-8 and exits at once.
row_gnome_terminal_limit() {
  local said
  [ "$1" = lang-c ] || return 0
  case $2 in "the terminal did not start the session"*) ;; *) return 0 ;; esac
  said=$(grep -o 'Non UTF-8 locale .* is not supported!' "$RUN_DIR/terminal.log" 2>/dev/null | head -n 1)
  [ -n "$said" ] || return 0
  echo "gnome-terminal-server 3.46 under LANG=C said \"$said\" and exited;" \
    "start GNOME Terminal in a UTF-8 locale (LANG=C.UTF-8), and give LANG=C to the program inside if it wants it"
}
