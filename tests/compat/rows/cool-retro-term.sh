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

# The terminal's input as the run's strace log shows pavokdem read it, a read a
# line, ESC as \e.
crt_reads() {
  local hex
  sed -n 's/.* read(0, "\(\(\\x[0-9a-f][0-9a-f]\)*\)".*/\1/p' "$RUN_DIR/pavokdem.strace" | while read -r hex; do
    printf '%b\n' "$hex" | sed 's/\x1b/\\e/g'
  done
}

row_cool_retro_term_limit() {
  local col report box
  case $1 in
    motion)
      # Every move failed only because the pointer cell stayed put, and no report
      # of a move came at all.
      [ "$(grep -o 'pointer on (' <<<"$2" | wc -l)" -eq "$(grep -o '): inverted cell at' <<<"$2" | wc -l)" ] || return 0
      grep -q 'before the move' <<<"$2" && return 0
      crt_reads | grep -qE '\\e\[<(3[2-9]|[45][0-9]|6[0-3]);' && return 0
      printf '%s\n' "cool-retro-term 1.2 sends no report for a move without a button held (mode 1003):" \
        "pavokdem read nothing while the pointer moved (a move with a button held comes, as \\e[<32;38;13M);" \
        "click or drag to place the pointer, or use Tab and Enter" | tr '\n' ' ' | sed 's/ $//'
      ;;
    left | right)
      # The click between the boxes came one column to the right, into box 5 or
      # 6 (the check has gone back to the menu from its page).
      col=$(sed -n 's/^click on column \([0-9]*\): .*/\1/p' <<<"$2")
      [ -n "$col" ] || return 0
      report=$(crt_reads | grep -oE '\\e\[<[02];[0-9]+;12M' | tail -n 1)
      grep -qE "^\\\\e\\[<[02];$((col + 1));12M$" <<<"$report" || return 0
      box=5
      [ "$1" = right ] && box=6
      printf '%s\n' "cool-retro-term 1.2 reports a click on the right half of a cell as the next column" \
        "(it rounds to the nearest cell edge): the pointer at the middle of column $col came as" \
        "$report, a cell of box $box; click on the left half of a character" | tr '\n' ' ' | sed 's/ $//'
      ;;
    lang-c)
      # Under LANG=C it draws nothing for a byte above 0x7F: the probe's "é" left
      # the cursor where it was, so the run found no encoding.
      [ "$2" = "no encoding found: unknown: \"é\" took the cursor to column '1'" ] || return 0
      crt_lang_c_frame
      ;;
  esac
}

# The menu, whose frame Pavok sends through the line-drawing set in a locale that
# is not UTF-8: prints what the terminal showed of it, or nothing when it cannot
# tell. Row 1 is the frame's top line alone, row 2 the title between two of its
# verticals.
crt_lang_c_frame() {
  local shot=$SHOTS/$SETUP-lang-c x1 x80 y1 y2 top title
  find_terminal_window || return 0
  press space
  wait_for 5 grep -q '\\x1b\\x28\\x30\\x6c\\x71' "$RUN_DIR/pavokdem.strace" || return 0
  read -r x1 y1 < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 1 1)
  read -r x80 _ < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 1 80)
  read -r _ y2 < <("$COMPAT_SCREEN" point "$SHOT_WINDOW" 2 1)
  # The darkest pixel of a row's cells (the theme's background is white).
  darkest() { convert "$shot.ppm" -crop "$((x80 - x1))x12+$x1+$(($1 - 6))" +repage -format '%[fx:minima.intensity]' info:; }
  # It draws the frame a moment after it came: until the title shows.
  local end=$((SECONDS + 5))
  while :; do
    snap "$shot" || return 0
    top=$(darkest "$y1") title=$(darkest "$y2")
    awk -v s="$title" 'BEGIN { exit !(s < 0.5) }' && break
    [ $SECONDS -lt $end ] || break
    sleep 0.2
  done
  rm -f "$shot.ppm"
  awk -v t="$top" -v s="$title" 'BEGIN { exit !(t > 0.9 && s < 0.5) }' || return 0
  printf '%s\n' "cool-retro-term 1.2 under LANG=C draws nothing for a byte above 0x7F (the probe's \"é\" moved" \
    "the cursor by none) nor for the line-drawing set, whose characters take no cell (what follows on the" \
    "line lands early): pavokdem sent the frame's top row as ESC ( 0 l q...," \
    "and the screenshot's row 1 shows only the background (darkest $top) while row 2's title shows" \
    "(darkest $title); a plain printf '\\e(0lqqk\\e(B' draws nothing there and a box in C.UTF-8;" \
    "start cool-retro-term in a UTF-8 locale (LANG=C.UTF-8), and give LANG=C to the program inside" \
    "if it wants it" | tr '\n' ' ' | sed 's/ $//'
}
