#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what a goal needs through apt-get when run as root; otherwise names the
# missing packages and stops.
# Usage: scripts/deps.sh run|test|bench|fuzz|package|format|lint
#        scripts/deps.sh compat [TERMINAL...]   (every compat row's when none is named)
set -euo pipefail

goal=${1:-test}
[ $# -gt 0 ] && shift

# The packages of compat row $1 (tests/compat/terminals.sh and rows/).
compat_row_packages() {
  case $1 in
    urxvt) echo rxvt-unicode ;;
    st) echo stterm ;;
    screen | tmux | dvtm) echo "$1 xterm" ;;
    tmux-kitty) echo "tmux kitty" ;;
    # gsettings and a D-Bus session of its own set up the profile.
    gnome-terminal) echo "gnome-terminal dbus-x11 dbus-daemon dconf-service libglib2.0-bin" ;;
    # eet reads and writes its colour schemes; openbox: it draws nothing without one.
    terminology) echo "terminology openbox libeet-bin" ;;
    xtermjs) echo "chromium node-xterm python3-websockets" ;;
    # sqlite3 writes its settings database.
    cool-retro-term) echo "cool-retro-term sqlite3" ;;
    *) echo "$1" ;;
  esac
}
# Every compat row, as the harness finds them: terminals.sh's own list, then a
# row for each file in rows/.
compat_rows() {
  local compat row
  compat=$(dirname "$0")/../tests/compat
  sed -n 's/^COMPAT_TERMINALS=(\(.*\))$/\1/p' "$compat/terminals.sh" | tr ' ' '\n'
  for row in "$compat"/rows/*.sh; do
    [ -e "$row" ] || continue
    row=${row##*/}
    echo "${row%.sh}"
  done
}
packages=(cmake g++ make)
optional=()  # installed where the package archive has them
case "$goal" in
  run) ;;
  # ncurses-base: the terminfo entries the tests read; locales: the sources they
  # build 8-bit locales from.
  test) packages+=(pkg-config libgtest-dev libgmock-dev libvterm-dev man-db git ncurses-base locales) ;;
  bench) packages+=(pkg-config libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev libncurses-dev
                    libtermbox-dev libslang2-dev) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  # The terminal compatibility runs: an X server without a screen, XTest input,
  # screenshots, strace, and python3 for the xterm.js row's helpers, whose tests every
  # run makes; a terminal the archive lacks is only left out.
  compat)
    packages+=(pkg-config libvterm-dev libgtest-dev xvfb xdotool x11-utils imagemagick strace fonts-dejavu-core libgl1-mesa-dri
               python3 python3-websockets)
    if [ $# -eq 0 ]; then
      mapfile -t rows < <(compat_rows)
      [ ${#rows[@]} -gt 0 ] || { echo "deps.sh: no compat rows found" >&2; exit 2; }
      set -- "${rows[@]}"
    fi
    for row in "$@"; do
      read -r -a row_packages <<<"$(compat_row_packages "$row")"
      optional+=("${row_packages[@]}")
    done
    ;;
  package) packages+=(pkg-config dpkg-dev file lintian man-db) ;;
  # git lists the sources to format.
  format) packages+=(clang-format git) ;;
  # A clang configuration of the suite, the fuzz targets (their sanitizers' lists)
  # and the compat helper, for clang-tidy to read; nothing is built.
  lint) packages+=(clang clang-tidy libclang-rt-14-dev pkg-config libgtest-dev libgmock-dev libvterm-dev git) ;;
  *) echo "deps.sh: unknown goal '$goal'" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep "install ok installed" >/dev/null; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
missing_optional=()
for p in ${optional[@]+"${optional[@]}"}; do installed "$p" || missing_optional+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  for p in ${missing_optional[@]+"${missing_optional[@]}"}; do
    if apt-cache policy "$p" 2>/dev/null | grep 'Candidate: [^(]' >/dev/null; then
      missing+=("$p")
    else
      echo "Not in the package archive, left out: $p"
    fi
  done
  [ ${#missing[@]} -eq 0 ] && exit 0
  echo "Installing: ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif [ ${#missing[@]} -gt 0 ]; then
  echo "Pavok needs these packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
else
  echo "Not installed, left out: ${missing_optional[*]}" >&2
fi
