#!/usr/bin/env bash
# Installs what a goal needs through apt-get when run as root; otherwise names the
# missing packages and stops.  Usage: scripts/deps.sh run|test|bench|fuzz
set -euo pipefail

goal=${1:-test}
packages=(cmake g++ make)
case "$goal" in
  run) ;;
  test) packages+=(pkg-config libgtest-dev libgmock-dev libvterm-dev ncurses-base) ;;  # ncurses-base: terminfo entries the tests read
  bench) packages+=(pkg-config libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev libncurses-dev) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  *) echo "deps.sh: unknown goal '$goal'" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Pavok needs these packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
