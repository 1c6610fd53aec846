# SPDX-License-Identifier: MIT
# The runs for one terminal. The main run drives every menu action in a light
# theme (xterm's own black on white); the dark run shows the same menu in a dark
# theme for comparison; the LANG=C run starts the terminal in a locale that is not
# UTF-8 and looks at the frame. Sourced by compat.sh, with terminals.sh and x11.sh.

LIGHT=('#000000' '#ffffff')
DARK=('#e5e5e5' '#000000')

SETUP=        # the terminal under test
SETUP_DIR=    # its results and runs
RUN_DIR=      # the run going on
TERMINAL_PID=
ENCODING=     # the terminal's, as the session found it
SEEN=         # what the last check saw
STEP=0
# How late what an action brings may reach the screen: a user sees it as at once.
LATE_MS=300
SENT=         # the wall clock in microseconds just before the last action sent

# record CHECK RESULT [WHAT WAS SEEN]; RESULT is ok, FAIL, limit or -. A failure
# that the row knows as a limit of its terminal is recorded as that limit.
# The row's hooks run around it in this shell: failed-CHECK before its limit is
# asked, after-CHECK once the result is filed.
record() {
  local result=$2 seen=${3:-} why
  if [ "$result" = FAIL ]; then
    row_call "$SETUP" hook "failed-$1" "$seen"
    if why=$(row_call "$SETUP" limit "$1" "$seen") && [ -n "$why" ]; then
      result=limit seen="$why; seen: $seen"
    fi
  fi
  printf '%s\t%s\t%s\n' "$1" "$result" "$seen" >>"$SETUP_DIR/results"
  row_call "$SETUP" hook "after-$1" "$result"
  return 0
}

# amend_result CHECK WHAT: CHECK, already recorded, becomes a failure, WHAT said
# first (a limit whose way back to where the run goes on did not work).
amend_result() {
  local file=$SETUP_DIR/results
  awk -F'\t' -v OFS='\t' -v c="$1" -v what="$2" '
    $1 == c { $3 = what "; was " $2 ": " $3; $2 = "FAIL" } { print }' "$file" >"$file.new" &&
    mv "$file.new" "$file"
}

# expect TIMEOUT_MS CHECK [ARG...]: follows pavokdem's output until the check
# holds. SEEN says what was there instead; the screen is kept beside the run.
expect() {
  local timeout=$1 dump
  shift
  STEP=$((STEP + 1))
  dump="$RUN_DIR/screen-$STEP-$1.txt"
  if SEEN=$("$COMPAT_SCREEN" wait "$RUN_DIR/pavokdem.strace" "$ENCODING" "$timeout" "$@" 2>"$dump"); then
    rm -f "$dump"
    return 0
  fi
  SEEN="$SEEN [screen: ${dump#"$OUT"/}]"
  return 1
}

shot() { snap "$SHOTS/$SETUP-$1" && rm -f "$SHOTS/$SETUP-$1.ppm"; }

# send ACTION...: does the action, with SENT the moment just before it, on the
# wall clock that stamps the strace log.
send() {
  SENT=$(date +%s%6N)
  "$@"
}

# at_tick MS: returns MS milliseconds after the next tick of the clock pavokdem
# shows, so that an action falls at a chosen moment after it.
at_tick() { SEEN=$("$COMPAT_SCREEN" tick "$RUN_DIR/pavokdem.strace" "$ENCODING" 3000 "$1" 2>/dev/null); }

# timed CHECK [ARG...]: follows pavokdem's output until what the action sent at
# SENT brings is shown (pointer ROW COL, page N or menu), and for a page or the
# menu its clock too. SHOWN_RESULT and SHOWN_TEXT, CLOCK_RESULT and CLOCK_TEXT
# say how late, judged against LATE_MS (ok, limit or FAIL; action_timing.h);
# the measures go to the run's timings file. False with SEEN set when it was
# not shown at all.
SHOWN_RESULT= SHOWN_TEXT= CLOCK_RESULT= CLOCK_TEXT=
timed() {
  local dump out measure result text
  STEP=$((STEP + 1))
  dump="$RUN_DIR/screen-$STEP-timed-$1.txt"
  SHOWN_RESULT= SHOWN_TEXT= CLOCK_RESULT= CLOCK_TEXT=
  if ! out=$("$COMPAT_SCREEN" timed "$RUN_DIR/pavokdem.strace" "$ENCODING" "$SENT" "$LATE_MS" 5000 "$@" 2>"$dump"); then
    SEEN="$out [screen: ${dump#"$OUT"/}]"
    return 1
  fi
  rm -f "$dump"
  while IFS=$'\t' read -r measure result text; do
    printf '%s\t%s\t%s\t%s\n' "$*" "$measure" "$result" "$text" >>"$RUN_DIR/timings"
    case $measure in
      shown) SHOWN_RESULT=$result SHOWN_TEXT=$text ;;
      clock) CLOCK_RESULT=$result CLOCK_TEXT=$text ;;
    esac
  done <<<"$out"
}

# A timed check's measures, gathered over its actions by file_shown and
# file_failure, recorded by record_timed. An ok measure is kept short: the
# delay, and where the action fell after the clock's tick.
TIMED_OK=() TIMED_LIMIT=() TIMED_FAIL=()
file_shown() {  # WHAT: the last timed's shown measure, as WHAT
  local tick
  case $SHOWN_RESULT in
    ok)
      tick=$(sed -n "s/.*sent \([0-9]*\) ms after the clock's tick.*/ at tick+\1 ms/p" <<<"$SHOWN_TEXT")
      TIMED_OK+=("$1 ${SHOWN_TEXT%% (*}$tick")
      ;;
    limit) TIMED_LIMIT+=("$1 $SHOWN_TEXT") ;;
    *) TIMED_FAIL+=("$1 $SHOWN_TEXT") ;;
  esac
}
file_failure() { TIMED_FAIL+=("$1"); }

joined() {
  local out= part
  for part; do out+="${out:+; }$part"; done
  printf '%s' "$out"
}

record_timed() {  # CHECK
  if [ ${#TIMED_FAIL[@]} -gt 0 ]; then
    record "$1" FAIL "$(joined "${TIMED_FAIL[@]}")"
  elif [ ${#TIMED_LIMIT[@]} -gt 0 ]; then
    record "$1" limit "$(joined "${TIMED_LIMIT[@]}" "${TIMED_OK[@]}")"
  else
    record "$1" ok "$(joined "${TIMED_OK[@]}")"
  fi
  TIMED_OK=() TIMED_LIMIT=() TIMED_FAIL=()
}

# The clock of each page and menu timed, gathered for the clock check.
CLOCK_OK=() CLOCK_FAIL=()
file_clock() {  # WHAT
  [ -n "$CLOCK_RESULT" ] || return 0
  if [ "$CLOCK_RESULT" = ok ]; then
    CLOCK_OK+=("$1 ${CLOCK_TEXT%% *} ms")
  else
    CLOCK_FAIL+=("$1 $CLOCK_TEXT")
  fi
}

record_clock() {
  if [ ${#CLOCK_FAIL[@]} -gt 0 ]; then
    record clock FAIL "$(joined "${CLOCK_FAIL[@]}")"
  elif [ ${#CLOCK_OK[@]} -gt 0 ]; then
    record clock ok "after its frame: $(joined "${CLOCK_OK[@]}")"
  fi
  CLOCK_OK=() CLOCK_FAIL=()
}

# The first key in a terminal just opened, a space: pressed again, up to three
# times in all, while pavokdem has not read it, as when a key is lost on its way
# through a terminal not yet taking keys. A key that arrived is never repeated.
first_key() {
  local before try
  before=$("$COMPAT_SCREEN" reads "$RUN_DIR/pavokdem.strace") || return 1
  for try in 1 2 3; do
    press space
    expect 2000 read-past "$before" " " && return 0
    echo "key not read, pressed again" >>"$RUN_DIR/notes"
  done
  return 1
}

# theme_colours NAME FORE BACK: a screenshot shows the program in the theme's
# colours; tried again for up to 3 s while the terminal may still be drawing.
theme_colours() {
  local name=$1 fore=$2 back=$3 end=$((SECONDS + 3)) rc
  while :; do
    snap "$SHOTS/$SETUP-$name"
    SEEN=$("$COMPAT_SCREEN" colours "$RUN_DIR/pavokdem.strace" "$ENCODING" "$SHOTS/$SETUP-$name.ppm" \
      "$SHOT_WINDOW" "$fore" "$back" 2>"$RUN_DIR/colours.err")
    rc=$?
    rm -f "$SHOTS/$SETUP-$name.ppm"
    [ $rc -eq 0 ] && return 0
    [ $rc -eq 1 ] || SEEN="$(cat "$RUN_DIR/colours.err")"
    [ $rc -eq 1 ] && [ $SECONDS -lt $end ] || return 1
  done
}

# start_run KIND FORE BACK LOCALE [PROGRAM]: a new X display with the terminal on
# it, running session.sh with pavokdem or PROGRAM. False with SEEN set when the
# terminal does not come up.
start_run() {
  local kind=$1 fore=$2 back=$3 locale=$4 program=${5:-$PAVOKDEM} size
  RUN_DIR=$SETUP_DIR/$kind
  rm -rf "$RUN_DIR"
  mkdir -p "$RUN_DIR/home/.config" "$RUN_DIR/home/.cache"
  mkdir -m 700 -p "$RUN_DIR/home/run"
  if ! xvfb_start "$RUN_DIR"; then
    SEEN="Xvfb did not start: $(tail -n 2 "$RUN_DIR/xvfb.log" | tr '\n' ' ')"
    return 1
  fi
  local env=(PATH="$PATH" HOME="$RUN_DIR/home" USER="${USER:-root}" LOGNAME="${USER:-root}" SHELL=/bin/sh
    DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$RUN_DIR/home/.config" XDG_CACHE_HOME="$RUN_DIR/home/.cache"
    XDG_RUNTIME_DIR="$RUN_DIR/home/run" LIBGL_ALWAYS_SOFTWARE=1 PAVOKCMD_PRINTER="$RUN_DIR/printer.out")
  if [ "$locale" = C ]; then env+=(LANG=C LC_ALL=C); else env+=(LANG=C.UTF-8); fi
  HOME="$RUN_DIR/home" terminal_command "$SETUP" "$fore" "$back" "$HERE/session.sh" "$RUN_DIR" "$program" "$DOCS"
  (cd "$RUN_DIR/home" && exec setsid env -i "${env[@]}" "${TERMINAL_CMD[@]}" >"$RUN_DIR/terminal.log" 2>&1) &
  TERMINAL_PID=$!
  if ! wait_for 30 test -e "$RUN_DIR/ready"; then
    SEEN="the terminal did not start the session: $(tail -n 2 "$RUN_DIR/terminal.log" | tr '\n' ' ')"
    return 1
  fi
  ENCODING=$(cat "$RUN_DIR/encoding")
  size=$(cat "$RUN_DIR/size")
  if [ "$size" != "25 80" ]; then
    SEEN="the terminal came up with $size rows and columns, not 25 80"
    return 1
  fi
  case $ENCODING in
    utf8 | 8bit | 8bit-noc1 | ascii) ;;
    *) SEEN="no encoding found: $ENCODING"; return 1 ;;
  esac
  if ! wait_for 10 find_terminal_window; then
    SEEN="no terminal window on the display"
    return 1
  fi
  if row_has "$SETUP" window && ! row_call "$SETUP" window; then
    SEEN="the terminal's cells were not found in its window"
    return 1
  fi
  pointer_to 12 28  # the keyboard follows the pointer
}

end_run() {
  [ -n "$RUN_DIR" ] || return 0
  touch "$RUN_DIR/close"
  if [ -n "$TERMINAL_PID" ]; then
    # The session ends on its own once told; its terminal closes with it.
    wait_for 3 gone "$TERMINAL_PID" || stop_process -"$TERMINAL_PID"
    wait "$TERMINAL_PID" 2>/dev/null
    TERMINAL_PID=
    # A session or a pavokdem that outlived its terminal (neither should) goes too.
    local pid
    pid=$(cat "$RUN_DIR/session.pid" 2>/dev/null) && stop_process "$pid" session.sh
    pid=$(awk 'NR == 1 {print $1}' "$RUN_DIR/pavokdem.strace" 2>/dev/null) && [ -n "$pid" ] &&
      stop_process "$pid" pavokdem
  fi
  xvfb_stop
  RUN_DIR=
}

# Esc on the menu ends pavokdem with status 0. GNU screen holds a lone Esc while
# mouse reporting is on until more input comes, so there a mouse move follows.
check_esc() {
  press Escape
  if expect 3000 exit; then
    record esc ok
    return 0
  fi
  local before=$SEEN
  pointer_to 12 29
  if expect 3000 exit; then
    if [ "$SETUP" = screen ]; then
      record esc limit "screen held the Esc until a mouse move"
    else
      record esc FAIL "no end after Esc ($before); it ended after a mouse move"
    fi
    return 0
  fi
  record esc FAIL "$before"
  return 1
}

# After the end: the line modes as before, the modes reset, the cursor shown, and
# no mouse report from the terminal while the pointer moves and clicks.
check_restored() {
  local problems=() sent
  if ! wait_for 5 test -e "$RUN_DIR/ended"; then
    record restored FAIL "the session did not go on after pavokdem"
    return
  fi
  if ! cmp -s "$RUN_DIR/stty-before" "$RUN_DIR/stty-after"; then
    problems+=("stty -a differs: $(diff "$RUN_DIR/stty-before" "$RUN_DIR/stty-after" | grep '^[<>]' | tr '\n' ' ')")
  fi
  SEEN=$("$COMPAT_SCREEN" restored "$RUN_DIR/pavokdem.strace" "$ENCODING" 2>/dev/null) || problems+=("$SEEN")
  pointer_to 8 10
  pointer_to 16 60
  click 1
  pointer_to 12 40
  # Nothing to wait for but silence: a report would come within this time.
  sleep 0.5
  touch "$RUN_DIR/probe-done"
  wait_for 5 test -e "$RUN_DIR/probed"
  if [ -s "$RUN_DIR/after-input" ]; then
    sent=$(od -An -c "$RUN_DIR/after-input" | tr -s ' \n' ' ' | cut -c 1-80)
    problems+=("after the end the terminal still sends mouse reports:$sent")
  fi
  shot exit
  if [ ${#problems[@]} -eq 0 ]; then
    record restored ok
  else
    local IFS=';'
    record restored FAIL "${problems[*]}"
  fi
}

# A click with button $1 on box 5 opens page 5 within LATE_MS, its clock timed for
# the clock check, and a key returns; a click between the boxes, on column $2,
# gives the message.
# tmux 3.3a now and then passes on only the release of a click made with another
# button than the click before, so that click is lost. There one more is made, and
# the check is a limit when the second works.
TMUX_LOST=
second_click() {  # ACTION...: after a first one that failed
  TMUX_LOST=
  case $SETUP in tmux | tmux-kitty) ;; *) return 1 ;; esac
  TMUX_LOST="tmux passed on only the release of the first click ($SEEN); a second worked"
  "$@"
}

check_click() {
  local check=$1 button=$2 col=$3
  pointer_to 12 40
  TMUX_LOST=
  send click "$button"
  if ! timed page 5 && ! { second_click send click "$button" && timed page 5; }; then
    record "$check" FAIL "click on box 5: $SEEN"
    shot "$check-page"
    return
  fi
  local lost=$TMUX_LOST
  file_shown "page 5"
  file_clock "page 5"
  shot "$check-page"
  press space
  if ! expect 5000 menu; then
    file_failure "a key on page 5: $SEEN"
    record_timed "$check"
    return
  fi
  pointer_to 12 "$col"
  click "$button"
  if ! expect 5000 message "Invalid Mouse Position for Selction"; then
    file_failure "click on column $col: $SEEN"
    # A click that opened a page instead leaves it up: back to the menu, so
    # that the next check starts where it should.
    expect 100 menu || { press space && expect 5000 menu; } ||
      file_failure "no menu after a key on what the click opened: $SEEN"
  elif [ -n "$lost" ]; then
    TIMED_LIMIT+=("$lost")
  fi
  record_timed "$check"
}

# A lone motion report at three moments after the clock's tick: the pointer is
# drawn where it went within LATE_MS of the move.
check_motion() {
  local move phase row col
  for move in "20 12 40" "350 7 16" "700 17 64"; do
    read -r phase row col <<<"$move"
    if ! at_tick "$phase"; then
      file_failure "before the move to ($row,$col): $SEEN"
      break
    fi
    send pointer_to "$row" "$col"
    if timed pointer "$row" "$col"; then
      file_shown "($row,$col)"
    else
      file_failure "$SEEN"
    fi
  done
  record_timed motion
}

# A tap (press and release in one read) on box 2 at three moments after the
# clock's tick opens page 2 within LATE_MS, and a tap there brings the menu back;
# the clocks of both are timed for the clock check.
check_tap() {
  local phase lost=
  pointer_to 7 41
  for phase in 20 350 700; do
    if ! at_tick "$phase"; then
      file_failure "before the tap: $SEEN"
      break
    fi
    TMUX_LOST=
    send tap
    if ! timed page 2 && ! { second_click send tap && timed page 2; }; then
      file_failure "tap on box 2: $SEEN"
      break
    fi
    [ -n "$TMUX_LOST" ] && lost=$TMUX_LOST
    file_shown "page 2"
    file_clock "page 2"
    send tap
    if ! timed menu; then
      file_failure "tap on page 2: $SEEN"
      break
    fi
    file_shown menu
    file_clock menu
  done
  [ -n "$lost" ] && TIMED_LIMIT+=("$lost")
  record_timed tap
}

# The main run's checks that have no result yet get "-": not reached.
skip_rest() {
  local c
  for c in startup boxes motion left right tap clock tab light shift-tab enter esc restored \
    $(row_call "$SETUP" checks); do
    grep -q "^$c	" "$SETUP_DIR/results" || record "$c" -
  done
}

main_run() {
  if ! start_run main "${LIGHT[@]}" utf8; then
    record startup FAIL "$SEEN"
    skip_rest
    return
  fi
  if ! expect 15000 startup; then
    record startup FAIL "$SEEN"
    skip_rest
    return
  fi
  shot startup
  first_key
  if ! expect 5000 menu; then
    record startup FAIL "no menu after a key: $SEEN"
    skip_rest
    return
  fi
  record startup ok
  row_call "$SETUP" hook started
  shot menu
  if expect 1000 frame exact; then record boxes ok; else record boxes FAIL "$SEEN"; fi

  check_motion
  shot motion

  check_click left 1 28
  check_click right 3 53
  check_tap
  record_clock

  press Tab
  if expect 3000 highlighted 1; then
    record tab ok
    if theme_colours light "${LIGHT[@]}"; then record light ok; else record light FAIL "$SEEN"; fi
    press shift+Tab
    if ! expect 3000 highlighted 0; then
      local why=
      [ "$SETUP" = alacritty ] && why="alacritty 0.11 sent nothing for Shift-Tab; Tab reaches every box"
      row_has "$SETUP" limit && why=$(row_call "$SETUP" limit shift-tab "Shift-Tab on box 1: $SEEN")
      if [ -n "$why" ] && expect 100 highlighted 1; then
        # alacritty 0.11 sends nothing for Shift+Tab (the X server's ISO_Left_Tab),
        # nor do some rows' terminals (their limit); box 9 is reached with Tab
        # instead, for the Enter check.
        record shift-tab limit "$why"
        local n
        for n in 2 3 4 5 6 7 8 9; do press Tab && expect 3000 highlighted "$n" || break; done
      else
        record shift-tab FAIL "Shift-Tab on box 1: $SEEN"
      fi
    else
      press shift+Tab
      if expect 3000 highlighted 9; then record shift-tab ok; else record shift-tab FAIL "$SEEN"; fi
    fi
    shot shift-tab
  else
    record tab FAIL "$SEEN"
  fi

  if grep -qE "^shift-tab	(ok|limit)" "$SETUP_DIR/results" && expect 100 highlighted 9; then
    press Return
    if expect 10000 printed; then record enter ok; else record enter FAIL "Enter on box 9: $SEEN"; fi
    shot enter
    press space
    expect 5000 menu
  fi

  row_call "$SETUP" hook ending
  if check_esc; then check_restored; fi
  skip_rest
}

# The same menu, a box highlighted, in a dark theme.
dark_run() {
  if ! start_run dark "${DARK[@]}" utf8; then
    record dark FAIL "$SEEN"
    return
  fi
  if expect 15000 startup && first_key && expect 5000 menu && press Tab && expect 3000 highlighted 1; then
    if theme_colours dark "${DARK[@]}"; then record dark ok; else record dark FAIL "$SEEN"; fi
  else
    record dark FAIL "$SEEN"
  fi
  press Escape
  expect 3000 exit || { pointer_to 12 29 && expect 3000 exit; }
}

# The terminal started under LANG=C and LC_ALL=C: the menu's frame in line-drawing
# glyphs, single lines allowed where the terminal's line-drawing set has no double.
lang_c_run() {
  if ! start_run lang-c "${LIGHT[@]}" C; then
    record lang-c FAIL "$SEEN"
    return
  fi
  if expect 15000 startup && first_key && expect 5000 menu; then
    if ! expect 1000 frame shape; then
      record lang-c FAIL "$SEEN"
    elif row_has "$SETUP" drawn && ! SEEN=$(row_call "$SETUP" drawn lang-c); then
      record lang-c FAIL "$SEEN"
    else
      record lang-c ok
    fi
  else
    record lang-c FAIL "$SEEN"
  fi
  shot lang-c
  press Escape
  expect 3000 exit || { pointer_to 12 29 && expect 3000 exit; }
}

# Modifier keys through XTest, each with what key_probe must log for it: the PC's
# code (the second character of an extended key, in decimal) and the shift flags
# (Ctrl 04, Shift 02, the left one, Alt 08); xdotool's name, that line, and the
# name in the results.
MODIFIER_KEYS=("ctrl+Right key_0_116_flags_04 Ctrl+Right=74h" "shift+F5 key_0_88_flags_02 Shift+F5=58h"
  "alt+x key_0_45_flags_08 Alt+X=2Dh" "F12 key_0_134_flags_00 F12=86h")

# modifier_key_limit TERMINAL NAME GOT: why the terminal sent the key so that GOT
# came, where that is a known limit of it; nothing otherwise.
modifier_key_limit() {
  case "$1 $2 $3" in
    # Pavok sets xterm's metaSendsEscape only in xterm itself: tmux and screen keep
    # modes from the terminal outside. With XTerm*metaSendsEscape: true both pass.
    "tmux Alt+X=2Dh nothing" | "screen Alt+X=2Dh nothing")
      echo "the xterm outside $1 sends Alt+X as U+00F8 (its eightBitInput default), which $1 passes on" ;;
    "mlterm Alt+X=2Dh nothing")
      echo "mlterm 3.9 sent Alt+X as U+00F8, the key with its eighth bit set" ;;
    # alacritty 0.11 here also sends nothing for Shift-Tab (the main run's limit).
    "alacritty Ctrl+Right=74h key 0 77 flags 00" | "alacritty Shift+F5=58h key 0 63 flags 00" | \
      "alacritty Alt+X=2Dh key 120 flags 00")
      echo "alacritty 0.11 sent the key without its modifier" ;;
  esac
}

# new_key_line LOG LINES: the log has more than LINES lines.
new_key_line() { [ "$(wc -l <"$1")" -gt "$2" ]; }

# key_probe logs each key PavokPollKey gives, with the shift flags.
keys_run() {
  local log=$SETUP_DIR/keys/keys.log wrapper=$SETUP_DIR/keys-probe.sh entry key line name lines got limit
  local problems=() limits=()
  printf '#!/bin/sh\nexec "%s" "%s"\n' "$PROBE" "$log" >"$wrapper"
  chmod +x "$wrapper"
  if ! start_run keys "${LIGHT[@]}" utf8 "$wrapper"; then
    record mod-keys FAIL "$SEEN"
    return
  fi
  # The probe opens its log, then takes the terminal: a space shows it reads keys.
  if ! wait_for 15 test -e "$log"; then
    record mod-keys FAIL "the probe did not start"
    return
  fi
  local try
  for try in 1 2 3; do
    press space
    wait_for 2 grep -qx "key 32 flags 00" "$log" && break
  done
  if ! grep -qx "key 32 flags 00" "$log"; then
    record mod-keys FAIL "no key read: $(tr '\n' ' ' <"$log")"
    return
  fi
  for entry in "${MODIFIER_KEYS[@]}"; do
    read -r key line name <<<"$entry"
    line=${line//_/ }
    lines=$(wc -l <"$log")
    press "$key"
    if wait_for 3 new_key_line "$log" "$lines"; then
      # A lone Esc or a stray key would come first; all that came is shown.
      sleep 0.2
      got=$(tail -n +"$((lines + 1))" "$log" | tr '\n' ',' | sed 's/,$//')
    else
      got=nothing
    fi
    [ "$got" = "$line" ] && continue
    limit=$(modifier_key_limit "$SETUP" "$name" "$got")
    if [ -n "$limit" ]; then
      limits+=("$name gave $got: $limit")
    else
      problems+=("$name gave $got")
    fi
  done
  press q
  wait_for 5 test -e "$SETUP_DIR/keys/ended" || problems+=("the probe did not end after q")
  if [ ${#problems[@]} -gt 0 ]; then
    record mod-keys FAIL "$(joined "${problems[@]}" "${limits[@]}")"
  elif [ ${#limits[@]} -gt 0 ]; then
    record mod-keys limit "$(joined "${limits[@]}")"
  else
    record mod-keys ok
  fi
}

run_setup() {
  SETUP=$1
  SETUP_DIR=$OUT/$1
  rm -rf "$SETUP_DIR"
  rm -f "$SHOTS/$1"-*.png
  mkdir -p "$SETUP_DIR"
  : >"$SETUP_DIR/results"
  terminal_version "$1" >"$SETUP_DIR/version"
  local run
  # COMPAT_RUNS picks some of the runs (keys_run alone, say); all by default,
  # the row's own after the four.
  for run in ${COMPAT_RUNS:-main_run dark_run lang_c_run keys_run $(row_call "$1" runs)}; do
    "$run"
    end_run
  done
}
