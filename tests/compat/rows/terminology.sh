# SPDX-License-Identifier: MIT
# Terminology, a row of terminals.sh, in openbox's frame (terminology/start.sh).
# The theme is a colour scheme of the run's own, made from Terminology's default
# one (terminology/scheme.awk). The session waits for the window's size to
# settle (terminology/sized.sh). Terminology runs -e's text through the shell, so
# that is quoted.

TERMINOLOGY_SCHEMES=/usr/share/terminology/colorschemes

row_terminology_programs() { echo terminology openbox xprop eet; }

row_terminology_version() {
  echo "terminology $(package_version terminology), openbox $(package_version openbox)"
}

row_terminology_command() {
  local fore=$1 back=$2
  shift 2
  local dir=$HOME/.config/terminology/colorschemes
  mkdir -p "$dir"
  eet -d "$TERMINOLOGY_SCHEMES/Default.eet" Default |
    awk -v fore="$fore" -v back="$back" -v scheme=Compat -f "$COMPAT_ROWS_DIR/terminology/scheme.awk" >"$dir/Compat.txt"
  eet -e "$dir/Compat.eet" Compat "$dir/Compat.txt" 1 >/dev/null
  # shellcheck disable=SC2034 # the caller runs it
  TERMINAL_CMD=("$COMPAT_ROWS_DIR/terminology/start.sh" --no-wizard=true -g 80x25+0+0 -f "$COMPAT_FONT/11"
    -C Compat -e "$(compat_sh_quote "$COMPAT_ROWS_DIR/terminology/sized.sh" 25 80 "$RUN_DIR/sizes" "$@")")
}

# WINDOW is openbox's frame: the cells are in Terminology's own window inside it.
row_terminology_window() {
  local id x y w h
  id=$(xwininfo -root -tree | awk '/\("[^"]*" "terminology"\)/ {print $1; exit}')
  [ -n "$id" ] || return 1
  read -r x y w h < <(xwininfo -id "$id" | awk '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  # shellcheck disable=SC2034 # x11.sh uses them
  WINDOW="$x,$y,$w,$h"
  # shellcheck disable=SC2034
  SHOT_WINDOW="0,0,$w,$h"
}
