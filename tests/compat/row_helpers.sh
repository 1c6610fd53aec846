# SPDX-License-Identifier: MIT
# Helpers the rows in rows/ share: what pavokdem read and wrote in the run going
# on, the evidence of the motion limit, colours and quoting for a row's command.
# Sourced by terminals.sh before the rows.

COMPAT_INPUT_READ=$(dirname "${BASH_SOURCE[0]}")/rows/xtermjs/input_read.py

# compat_reads: what pavokdem read from the terminal, a read a line, ESC as \e
# and a backslash or a byte outside printable ASCII as \xNN (input_read.py).
compat_reads() { /usr/bin/python3 -B "$COMPAT_INPUT_READ" "$RUN_DIR/pavokdem.strace"; }

# compat_written: all pavokdem wrote to the terminal, in the same form, one line.
compat_written() { /usr/bin/python3 -B "$COMPAT_INPUT_READ" --written "$RUN_DIR/pavokdem.strace"; }

# compat_motion_reports: the motion reports pavokdem read, in any encoding.
compat_motion_reports() { /usr/bin/python3 -B "$COMPAT_INPUT_READ" --motion "$RUN_DIR/pavokdem.strace"; }

# compat_motion_unreported SEEN: the motion check failed only because the
# terminal sent no motion: pavokdem asked for every motion (mode 1003), read no
# motion report at all, and every part of SEEN is a pointer drawn elsewhere.
compat_motion_unreported() {
  local parts part
  compat_written | grep -qF '\e[?1003h' || return 1
  [ -z "$(compat_motion_reports)" ] || return 1
  # A part's own "; last input read: ..." stays with it.
  parts=${1//; last input read: /$'\r'}
  while IFS= read -r part; do
    [[ $part =~ ^pointer\ on\ \([0-9]+,[0-9]+\):\ (inverted\ cell\ at|no\ inverted\ cell) ]] || return 1
  done <<<"${parts//; /$'\n'}"
}

# compat_rgb '#rrggbb': "r,g,b" in decimal, as Qt's colour schemes write it.
compat_rgb() { printf '%d,%d,%d' "0x${1:1:2}" "0x${1:3:2}" "0x${1:5:2}"; }

# compat_sh_quote ARG...: the arguments as one command line for /bin/sh, each in
# single quotes (a quote inside as '\'').
compat_sh_quote() {
  local arg out=
  for arg; do out+="${out:+ }'${arg//\'/\'\\\'\'}'"; done
  printf '%s' "$out"
}

# compat_one_part SEEN PREFIX: SEEN is one failure, and it starts with PREFIX (a
# part's own "; last input read: ..." is no other part).
compat_one_part() {
  local seen=${1//; last input read: /$'\r'}
  [[ $seen == "$2"* && $seen != *"; "* ]]
}

# compat_last_press: the last button press pavokdem read, in SGR's or urxvt's
# form (a button code without motion's 32).
compat_last_press() {
  compat_reads | grep -oE '\\e\[(<([0-9]|[12][0-9]|3[01])|3[2-4]);[0-9]+;[0-9]+M' | tail -n 1
}
