#!/bin/bash
# Installs the built library into a scratch prefix and builds two programs
# against it as outsiders would: C through pkg-config, C++ through find_package.
# Usage: run.sh <source dir> <build dir> <C++ compiler> <C compiler>
set -euo pipefail

source_dir=$1
build_dir=$2
cxx=$3
cc=$4
here="$source_dir/tests/consumers"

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
pc_flags=$(pkg-config --cflags --libs pavok)

# The consumers run with no terminal on input, so no mouse is found.
"$cc" -std=c11 -Wall -Wextra -Werror "${flags[@]}" -o "$scratch/c_consumer" \
  "$here/consumer.c" $pc_flags
"$scratch/c_consumer" </dev/null

cmake -S "$here/cxx" -B "$scratch/cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="${flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" >/dev/null
cmake --build "$scratch/cxx" >/dev/null
"$scratch/cxx/pavok_cxx_consumer" </dev/null
