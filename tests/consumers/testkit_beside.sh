#!/bin/bash
# SPDX-License-Identifier: MIT
# The test kit linked beside libpavok, as users link them: for the library as this
# build made it and with the other linkage (built in <build dir>/testkit-beside),
# each installed in a scratch prefix, a program's kit test (testkit_beside/) through
# find_package with pavok::testing alone, before and after pavok::pavok, and beside
# a library of the program's own that links pavok::pavok; and through pkg-config,
# the kit alone and before pavok (and after it, with a static libpavok).
# Each must run under the kit and get its scripted input ("kit test: ok"): a
# program whose calls reached libpavok instead runs on the terminal, or, with no
# terminal, ends inside the library with status 0.
# Usage: testkit_beside.sh <source dir> <build dir> <C++ compiler> <C compiler>
set -euo pipefail

source "$(dirname "$0")/common.sh"
fail() { echo "test kit beside pavok: $*" >&2; exit 1; }

# A sanitized library needs its runtime in every program that links it.
sanitize=$(cache PAVOK_SANITIZE)
flags=()
if [[ -n "$sanitize" ]]; then flags=("-fsanitize=$sanitize"); fi

if [[ $(cache BUILD_SHARED_LIBS) == ON ]]; then this=shared other=OFF; else this=static other=ON; fi
other_dir="$build_dir/testkit-beside"
cmake -S "$source_dir" -B "$other_dir" -DBUILD_SHARED_LIBS="$other" \
  -DPAVOK_TESTS=OFF -DPAVOK_INSTALL_DEMO=OFF \
  -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" -DPAVOK_WERROR="$(cache PAVOK_WERROR)" \
  -DPAVOK_SANITIZE="$sanitize" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS="$(cache CMAKE_C_FLAGS)" -DCMAKE_CXX_FLAGS="$(cache CMAKE_CXX_FLAGS)" >/dev/null
cmake --build "$other_dir" --target pavok pavok_testing -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
if [[ $this == shared ]]; then other=static; else other=shared; fi

# Runs a built kit test with no terminal and checks that it ran under the kit.
expect_kit() {
  local what=$1 program=$2 out status=0
  out=$("$program" </dev/null 2>&1) || status=$?
  [[ $status == 0 && $out == *"kit test: ok"* ]] ||
    fail "$what: the program did not run under the kit (status $status): $out"
}

for linkage in "$this:$build_dir" "$other:$other_dir"; do
  kind=${linkage%%:*}
  prefix="$scratch/$kind"
  cmake --install "${linkage#*:}" --prefix "$prefix" >/dev/null

  project="$scratch/$kind-cmake"
  cmake -S "$here/testkit_beside" -B "$project" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="${flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" >/dev/null
  cmake --build "$project" >/dev/null || fail "$kind: the CMake project does not build"
  for target in kit_alone pavok_then_kit kit_then_pavok library_then_kit kit_then_library; do
    expect_kit "$kind, CMake $target" "$project/$target"
  done

  pc_dirs=("$prefix"/lib*/pkgconfig)
  orders=("pavok-testing" "pavok-testing pavok" "pavok pavok-testing")
  for packages in "${orders[@]}"; do
    read -r -a cflags <<<"$(PKG_CONFIG_PATH="${pc_dirs[0]}" pkg-config --cflags $packages)"
    read -r -a libs <<<"$(PKG_CONFIG_PATH="${pc_dirs[0]}" pkg-config --libs $packages)"
    program="$scratch/$kind-pc-${packages// /-}"
    "$cc" -std=c11 -Wall -Wextra -Werror "${flags[@]}" "${cflags[@]}" -o "$program" \
      "$here/testkit_beside/program_test.c" "$here/testkit_beside/program.c" "${libs[@]}" ||
      fail "$kind: pkg-config $packages does not link"
    LD_LIBRARY_PATH="$(dirname "${pc_dirs[0]}")" expect_kit "$kind, pkg-config $packages" "$program"
  done
done
echo "test kit beside pavok: every link runs under the kit"
