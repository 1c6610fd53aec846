#!/bin/bash
# SPDX-License-Identifier: MIT
# Installs the built library and test kit into a scratch prefix, then builds a
# program and its kit test as outsiders would, and runs the tests: clicks.c in C
# through pkg-config, a C++ program through find_package.
# Usage: testkit.sh <source dir> <build dir> <C++ compiler> <C compiler>
set -euo pipefail

source_dir=$1
build_dir=$2
cxx=$3
cc=$4
examples="$source_dir/examples"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# A sanitized library needs its runtime in every program that links it.
sanitize=$(sed -n 's/^PAVOK_SANITIZE:STRING=//p' "$build_dir/CMakeCache.txt")
flags=()
if [[ -n "$sanitize" ]]; then flags=("-fsanitize=$sanitize"); fi

pc_dirs=("$prefix"/lib*/pkgconfig)
export PKG_CONFIG_PATH="${pc_dirs[0]}"
read -r -a cflags <<<"$(pkg-config --cflags pavok-testing)"
read -r -a libs <<<"$(pkg-config --libs pavok-testing)"

# The program's own source, its main renamed for the test's.
"$cc" -std=c11 -Wall -Wextra -Werror "${flags[@]}" "${cflags[@]}" -Dmain=clicks_main \
  -c "$examples/clicks.c" -o "$scratch/clicks.o"
"$cc" -std=c11 -Wall -Wextra -Werror "${flags[@]}" "${cflags[@]}" -o "$scratch/clicks_test" \
  "$examples/clicks_test.c" "$scratch/clicks.o" "${libs[@]}"
# The kit holds the whole library: its test needs no libpavok when it runs.
if readelf -d "$scratch/clicks_test" | grep -q 'NEEDED.*libpavok'; then
  echo "testkit: clicks_test needs libpavok at run time" >&2
  exit 1
fi
"$scratch/clicks_test" </dev/null

cmake -S "$source_dir/tests/consumers/testkit_cxx" -B "$scratch/cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="${flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" >/dev/null
cmake --build "$scratch/cxx" >/dev/null
"$scratch/cxx/echo_test" </dev/null
