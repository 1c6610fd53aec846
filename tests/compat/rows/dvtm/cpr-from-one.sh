#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the command (session.sh) with its cursor position reports counted from 1.
# dvtm answers ESC [ 6 n with the row and column counted from 0 (after "ab" at
# the start of a row it answers column 2, where xterm answers 3), so the
# session's encoding probe, which counts from 1, would take one column for none.
# The bash it runs takes this read in place of the builtin one.
read() {
  # shellcheck disable=SC2162 # the caller's own options, -r among them
  builtin read "$@" || return
  if [ "${*: -1}" = reply ] && [[ $reply =~ ^.\[[0-9]+\;[0-9]+$ ]]; then
    reply="${reply%;*};$((${reply##*;} + 1))"
  fi
}
export -f read
exec "$@"
