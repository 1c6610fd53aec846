#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds the four consumer programs against an installed Pavok under <prefix>, as
# outsiders would, and runs each: C and C++ through pkg-config, C and C++ through
# find_package (the C one in a project that enables C alone). A static library is
# linked with `pkg-config --static`, a shared one without.
# Usage: build_consumers.sh <prefix> <work dir> <C compiler> <C++ compiler> [sanitizers]
set -euo pipefail

prefix=$1
work=$2
cc=$3
cxx=$4
sanitize=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "consumers: $*" >&2; exit 1; }

pc_file=$(find "$prefix" -name pavok.pc -path '*/pkgconfig/*' | head -n 1)
[[ -n "$pc_file" ]] || fail "no pavok.pc under $prefix"
libdir=$(dirname "$(dirname "$pc_file")")
export PKG_CONFIG_PATH="$(dirname "$pc_file")"
version=$(pkg-config --modversion pavok)

if [[ -e "$libdir/libpavok.so" ]]; then
  linkage=shared
  pc_libs=$(pkg-config --libs pavok)
  export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
else
  linkage=static
  pc_libs=$(pkg-config --static --libs pavok)
fi
pc_cflags=$(pkg-config --cflags pavok)

# A sanitized library needs its runtime in every program that links it.
flags=()
if [[ -n "$sanitize" ]]; then flags=("-fsanitize=$sanitize"); fi
warnings=(-Wall -Wextra -Wconversion -Wsign-conversion -Werror)
mkdir -p "$work"

echo "consumers: $linkage library $version under $prefix"
# shellcheck disable=SC2086 # the pkg-config output is a list of words
"$cc" -std=c11 "${warnings[@]}" "${flags[@]}" -DPAVOK_EXPECTED_VERSION="\"$version\"" \
  -o "$work/c_pkgconfig" "$here/consumer.c" $pc_cflags $pc_libs
# shellcheck disable=SC2086
"$cxx" -std=c++20 "${warnings[@]}" "${flags[@]}" -DPAVOK_EXPECTED_VERSION="\"$version\"" \
  -o "$work/cxx_pkgconfig" "$here/cxx/main.cpp" $pc_cflags $pc_libs

for kind in C:c CXX:cxx; do
  lang=${kind%%:*} dir=${kind#*:}
  compiler=$cc
  [[ $lang == CXX ]] && compiler=$cxx
  cmake -S "$here/$dir" -B "$work/$dir" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_${lang}_COMPILER="$compiler" -DCMAKE_${lang}_FLAGS="${flags[*]}" \
    -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$work/$dir" >/dev/null
done

# The consumers run with no terminal on input, so no mouse is found.
for program in c_pkgconfig cxx_pkgconfig c/pavok_c_consumer cxx/pavok_cxx_consumer; do
  echo "consumers: $program"
  "$work/$program" </dev/null
done

if [[ $linkage == shared ]]; then
  # A C program linked through pkg-config needs libpavok by its soname and leaves
  # the C++ runtime to libpavok itself.
  needed=$(readelf -d "$work/c_pkgconfig" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  grep -qx "libpavok.so.${version%%.*}" <<<"$needed" ||
    fail "the C program does not need libpavok.so.${version%%.*}: $needed"
  if grep -q 'libstdc++' <<<"$needed"; then
    fail "the C program linked with pkg-config --libs needs the C++ runtime itself"
  fi
fi
