#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds the library alone with the other linkage than <build dir> has (shared for
# a static build, static for a shared one), with the same compilers and options,
# in <build dir>/other-linkage, and checks that install as run.sh checks any.
# Usage: other_linkage.sh <source dir> <build dir> <C++ compiler> <C compiler>
set -euo pipefail

source_dir=$1
build_dir=$2
cxx=$3
cc=$4

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
if [[ $(cache BUILD_SHARED_LIBS) == ON ]]; then other=OFF; else other=ON; fi

other_dir="$build_dir/other-linkage"
cmake -S "$source_dir" -B "$other_dir" -DBUILD_SHARED_LIBS="$other" \
  -DPAVOK_TESTS=OFF -DPAVOK_INSTALL_DEMO=OFF \
  -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" -DPAVOK_WERROR="$(cache PAVOK_WERROR)" \
  -DPAVOK_SANITIZE="$(cache PAVOK_SANITIZE)" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS="$(cache CMAKE_C_FLAGS)" -DCMAKE_CXX_FLAGS="$(cache CMAKE_CXX_FLAGS)" >/dev/null
cmake --build "$other_dir" --target pavok pavok_testing -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
"$source_dir/tests/consumers/run.sh" "$source_dir" "$other_dir" "$cxx" "$cc"
"$source_dir/tests/consumers/testkit.sh" "$source_dir" "$other_dir" "$cxx" "$cc"
