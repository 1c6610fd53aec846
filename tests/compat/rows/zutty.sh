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

# Started under LANG=C, zutty still takes UTF-8 (the session's probe finds it),
# but draws neither the line-drawing set nor UTF-8's box characters: each comes
# out as a replacement glyph, with a plain printf as well. The screen read back
# is right all the same, so the screenshot is looked at.

# row_zutty_line_cells PPM: of the frame's top line, cells 2 to 79, how many are
# drawn as a line (a row of dark ink across the cell, at most a pixel short, and
# half its rows or more blank), the share of its pixels that are light, in per
# cent (the light theme's background), and how many cells have any ink (a cell's
# width of dark pixels or more: a glyph of some kind).
row_zutty_line_cells() {
  local x1 x2 y y2 w h
  read -r x1 y < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 1 2)
  read -r x2 y2 < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 2 3)
  w=$((x2 - x1)) h=$((y2 - y))
  convert "$1" -crop "$((78 * w))x$h+$((x1 - w / 2))+$((y - h / 2))" +repage -colorspace gray \
    -threshold 50% -compress none pbm:- |
    awk -v w="$w" '
      NR == 1 { next }
      NR == 2 { width = $1; next }
      { gsub(/[^01]/, ""); bits = bits $0 }
      END {
        rows = int(length(bits) / width)
        n = 0
        inked = 0
        for (k = 0; k * w + w <= width; k++) {
          full = 0
          blank = 0
          cell = 0
          for (r = 0; r < rows; r++) {
            ink = 0
            for (x = k * w; x < k * w + w; x++) ink += substr(bits, r * width + x + 1, 1) == "1"
            full += ink >= w - 1
            blank += ink <= 1
            cell += ink
          }
          n += full > 0 && blank * 2 >= rows
          inked += cell >= w
        }
        if (rows == 0) exit 1
        light = gsub(/0/, "", bits)
        print n, int(100 * light / (rows * width)), inked
      }'
}

# row_zutty_drawn CHECK: the frame's top line in the screenshot is drawn as
# lines; tried again for up to 5 s while zutty may still be drawing.
row_zutty_drawn() {
  local base=$RUN_DIR/drawn-$1 end=$((SECONDS + 5)) lines light inked
  while :; do
    snap "$base" || { echo "no screenshot of the frame"; return 1; }
    lines= light= inked=
    read -r lines light inked < <(row_zutty_line_cells "$base.ppm")
    rm -f "$base.ppm"
    if ! [[ $lines =~ ^[0-9]+$ && $light =~ ^[0-9]+$ && $inked =~ ^[0-9]+$ ]]; then
      echo "the screenshot's frame row could not be read [${base#"$OUT"/}.png]"
      return 1
    fi
    [ "$lines" -ge 70 ] && return 0
    [ $SECONDS -lt $end ] || break
    sleep 0.5
  done
  if [ "$light" -lt 50 ]; then
    echo "the screenshot does not show the frame's top line in the theme ($light% light) [${base#"$OUT"/}.png]"
  elif [ "$inked" -lt 70 ]; then
    # Not drawn yet, or not at all: no glyph of any kind on most of the row.
    echo "the screenshot shows nothing drawn in $((78 - inked)) of the frame's top line's 78 cells [${base#"$OUT"/}.png]"
  else
    echo "the screenshot shows the frame's top line as a line in $lines of 78 cells, a glyph in $inked [${base#"$OUT"/}.png]"
  fi
  return 1
}

row_zutty_limit() {
  [ "$1" = lang-c ] && [ "$ENCODING" = utf8 ] && [[ $2 == "the screenshot shows the frame's top line as a line in "* ]] ||
    return 0
  echo "zutty 0.14 under LANG=C draws neither the line-drawing set nor UTF-8's box characters (a plain printf" \
    "shows the same replacement glyphs); start zutty in a UTF-8 locale"
}
