# SPDX-License-Identifier: MIT
# cool-retro-term (QMLTermWidget in an OpenGL scene), a row of terminals.sh. Its
# settings live in a Qt Quick offline-storage database; the run's $HOME gets one
# with the theme's colours as they are (no contrast, saturation or ambient light
# mixed in), every screen effect off (curvature, glow, bloom, burn-in, noise,
# flicker, jitter), no margins, no size overlay and DejaVu Sans Mono. It places
# its window before it reads the settings, so the size comes from Qt's -geometry:
# 80x25 cells of 8x18 pixels and a 3-pixel border.

CRT_GEOMETRY=(646 456)

row_cool_retro_term_programs() { echo cool-retro-term sqlite3; }

row_cool_retro_term_version() { echo "cool-retro-term $(package_version cool-retro-term | sed 's/+.*//')"; }

row_cool_retro_term_command() {
  local fore=$1 back=$2 settings profile
  local db=$HOME/.local/share/cool-retro-term/cool-retro-term/QML/OfflineStorage/Databases
  shift 2
  mkdir -p "$db"
  # The database's file name is the MD5 of its name, coolretroterm1.
  db=$db/27e743fe85b8912a46804fed99e8a9ab
  printf '[General]\nDescription=StorageDatabase\nDriver=QSQLITE\nEstimatedSize=100000\nName=coolretroterm1\nVersion=1.0\n' \
    >"$db.ini"
  settings=$(printf '{"fps": 20, "x": 0, "y": 0, "width": %d, "height": %d, "windowScaling": 1,
    "showTerminalSize": false, "fontScaling": 0.6, "showMenubar": false,
    "fontNames": ["System: %s", "COMMODORE_PET", "COMMODORE_PET", "COMMODORE_PET"],
    "bloomQuality": 0.5, "burnInQuality": 0.5, "useCustomCommand": false, "customCommand": ""}' \
    "${CRT_GEOMETRY[@]}" "$COMPAT_FONT")
  profile=$(printf '{"backgroundColor": "%s", "fontColor": "%s", "flickering": 0, "horizontalSync": 0,
    "staticNoise": 0, "chromaColor": 0, "saturationColor": 0, "screenCurvature": 0, "glowingLine": 0,
    "burnIn": 0, "bloom": 0, "rasterization": 0, "jitter": 0, "rbgShift": 0, "brightness": 1,
    "contrast": 1, "ambientLight": 0, "windowOpacity": 1, "fontName": "System: %s", "fontWidth": 1,
    "margin": 0, "blinkingCursor": false, "frameMargin": 0}' "$back" "$fore" "$COMPAT_FONT")
  sqlite3 "$db.sqlite" "CREATE TABLE settings(setting TEXT UNIQUE, value TEXT);
    INSERT INTO settings VALUES('_CURRENT_SETTINGS', '$settings'), ('_CURRENT_PROFILE', '$profile');"
  # shellcheck disable=SC2034 # the caller runs it
  TERMINAL_CMD=(cool-retro-term -geometry "${CRT_GEOMETRY[0]}x${CRT_GEOMETRY[1]}+0+0" -e "$@")
}

row_cool_retro_term_limit() {
  local col report box button top title
  case $1 in
    motion)
      compat_motion_unreported "$2" || return 0
      printf '%s\n' "cool-retro-term 1.2 sends no report for a move without a button held (mode 1003, which pavokdem asked for):" \
        "pavokdem read nothing while the pointer moved (a move with a button held comes, as \\e[<32;38;13M);" \
        "click or drag to place the pointer, or use Tab and Enter" | tr '\n' ' ' | sed 's/ $//'
      ;;
    left | right)
      # The click between the boxes came one column to the right, into box 5 or
      # 6 (the check has gone back to the menu from its page).
      [ "$1" = left ] && col=28 button=0 box=5
      [ "$1" = right ] && col=53 button=2 box=6
      compat_one_part "$2" "click on column $col: " || return 0
      report=$(compat_last_press)
      [ "$report" = "\e[<$button;$((col + 1));12M" ] || return 0
      printf '%s\n' "cool-retro-term 1.2 reports a click on the right half of a cell as the next column" \
        "(it rounds to the nearest cell edge): the pointer at the middle of column $col came as" \
        "$report, a cell of box $box; click on the left half of a character" | tr '\n' ' ' | sed 's/ $//'
      ;;
    lang-c)
      # Under LANG=C it draws nothing for a byte above 0x7F: the probe's "é" left
      # the cursor where it was, so the run found no encoding. The failed-lang-c
      # hook noted how dark the frame's top row and the title's row are drawn.
      [ "$2" = "no encoding found: unknown: \"é\" took the cursor to column '1'" ] || return 0
      read -r top title 2>/dev/null <"$RUN_DIR/frame-darkest" || return 0
      awk -v t="$top" -v s="$title" 'BEGIN { exit !(t > 0.9 && s < 0.5) }' || return 0
      printf '%s\n' "cool-retro-term 1.2 under LANG=C draws nothing for a byte above 0x7F (the probe's \"é\" moved" \
        "the cursor by none) nor for the line-drawing set, whose characters take no cell (what follows on the" \
        "line lands early): pavokdem sent the frame's top row as ESC ( 0 l q...," \
        "and the screenshot's row 1 shows only the background (darkest $top) while row 2's title shows" \
        "(darkest $title); a plain printf '\\e(0lqqk\\e(B' draws nothing there and a box in C.UTF-8;" \
        "start cool-retro-term in a UTF-8 locale (LANG=C.UTF-8), and give LANG=C to the program inside" \
        "if it wants it" | tr '\n' ' ' | sed 's/ $//'
      ;;
  esac
}

# crt_darkest PPM X1 X80 Y: the darkest pixel of a row's cells, centred on Y
# (the theme's background is white).
crt_darkest() { convert "$1" -crop "$(($3 - $2))x12+$2+$(($4 - 6))" +repage -format '%[fx:minima.intensity]' info:; }

# When the LANG=C run found no encoding, pavokdem is still up: a key brings its
# menu, whose frame Pavok sends through the line-drawing set in a locale that is
# not UTF-8. The screenshot's row 1 (the frame's top line alone) and row 2 (the
# title between two verticals) go to frame-darkest as their darkest pixels, for
# the limit, once the title shows (it draws a moment after the bytes came).
row_cool_retro_term_hook() {
  local shot=$SHOTS/$SETUP-lang-c x1 x80 y1 y2 top title end
  [ "$1" = failed-lang-c ] && [ "${2:-}" = "no encoding found: unknown: \"é\" took the cursor to column '1'" ] ||
    return 0
  find_terminal_window || return 0
  press space
  wait_for 5 grep -q '\\x1b\\x28\\x30\\x6c\\x71' "$RUN_DIR/pavokdem.strace" || return 0
  read -r x1 y1 < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 1 1)
  read -r x80 _ < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 1 80)
  read -r _ y2 < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 2 1)
  end=$((SECONDS + 5))
  while :; do
    snap "$shot" || return 0
    top=$(crt_darkest "$shot.ppm" "$x1" "$x80" "$y1") title=$(crt_darkest "$shot.ppm" "$x1" "$x80" "$y2")
    awk -v s="$title" 'BEGIN { exit !(s < 0.5) }' && break
    [ $SECONDS -lt $end ] || break
    sleep 0.2
  done
  rm -f "$shot.ppm"
  [ -n "$top" ] && [ -n "$title" ] && echo "$top $title" >"$RUN_DIR/frame-darkest"
}
