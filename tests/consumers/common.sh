# SPDX-License-Identifier: MIT
# What the checks of an installed build share, sourced with their arguments
# <source dir> <build dir> <C++ compiler> <C compiler>: those as variables, this
# folder as `here`, the build's cache settings through `cache NAME`, and a scratch
# folder that goes when the check ends.
source_dir=$1
build_dir=$2
cxx=$3
cc=$4
here="$source_dir/tests/consumers"

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
