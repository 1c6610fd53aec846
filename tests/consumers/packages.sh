#!/bin/bash
# SPDX-License-Identifier: MIT
# Checks the Debian packages `make package` built in <build dir>: each holds what
# its part should and nothing else, the dependencies are filled in, the symbols
# file lists the exports, lintian reports no tag that is not overridden, and the consumer programs build and run
# against the packages unpacked into a scratch root (dpkg -x), as does pavokdem.
# Usage: packages.sh <build dir>
set -euo pipefail

build_dir=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "packages: $*" >&2; exit 1; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }

version=$(cache CMAKE_PROJECT_VERSION)
major=${version%%.*}
libdir=usr/$(cache CMAKE_INSTALL_LIBDIR)
config=$(tr '[:upper:]' '[:lower:]' <<<"$(cache CMAKE_BUILD_TYPE)")
arch=$(dpkg --print-architecture)
runtime=libpavok$major
deb() { echo "$build_dir/${1}_${version}-1_${arch}.deb"; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# What each package holds, file by file (folders aside).
docs() { echo "usr/share/doc/$1/copyright" "usr/share/doc/$1/changelog.Debian.gz" "usr/share/lintian/overrides/$1"; }
expect_runtime=("$libdir/libpavok.so.$major" "$libdir/libpavok.so.$version" $(docs "$runtime"))
expect_dev=("$libdir/libpavok.so" "$libdir/pkgconfig/pavok.pc"
  "$libdir/cmake/pavok/pavokConfig.cmake" "$libdir/cmake/pavok/pavokConfigVersion.cmake"
  "$libdir/cmake/pavok/pavokTargets.cmake" "$libdir/cmake/pavok/pavokTargets-$config.cmake"
  "$libdir/libpavok_testing.a" "$libdir/pkgconfig/pavok-testing.pc"
  "$libdir/libpavok.a" usr/share/doc/libpavok-dev/PAVOK.DOC usr/include/PAVOKVER.h $(docs libpavok-dev))
for example in "$source_dir"/examples/*.c; do expect_dev+=("usr/share/doc/pavok/examples/$(basename "$example")"); done
for h in "$source_dir"/include/*.h; do expect_dev+=("usr/include/$(basename "$h")"); done
for p in "$source_dir"/docs/man/man3/*.3; do expect_dev+=("usr/share/man/man3/$(basename "$p").gz"); done
expect_demo=(usr/bin/pavokdem usr/bin/pavokcmd usr/share/doc/pavok/PAVOK.DOC
  usr/share/doc/pavok/PAVOK.REG $(docs pavok-demo))
for p in "$source_dir"/docs/man/man1/*.1; do expect_demo+=("usr/share/man/man1/$(basename "$p").gz"); done

check_contents() {
  local package=$1
  shift
  [[ -f $(deb "$package") ]] || fail "no $(deb "$package")"
  diff -u <(printf '%s\n' "$@" | sort) \
    <(dpkg-deb -c "$(deb "$package")" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort) ||
    fail "$package holds other files than expected (- expected, + packaged)"
}
check_contents "$runtime" "${expect_runtime[@]}"
check_contents libpavok-dev "${expect_dev[@]}"
check_contents pavok-demo "${expect_demo[@]}"

field() { dpkg-deb --field "$(deb "$1")" "$2"; }
[[ $(field libpavok-dev Depends) == *"$runtime (= $version-1)"* ]] ||
  fail "libpavok-dev does not depend on $runtime (= $version-1): $(field libpavok-dev Depends)"
[[ $(field "$runtime" Depends) == *libstdc++6* ]] ||
  fail "$runtime lacks the C++ runtime's package in Depends: $(field "$runtime" Depends)"
# The programs carry their own C++ runtime, unless the build was told otherwise.
[[ $(field pavok-demo Depends) == *libc6* ]] ||
  fail "pavok-demo lacks the C library's package in Depends: $(field pavok-demo Depends)"
for package in "$runtime":same libpavok-dev:same pavok-demo:foreign; do
  [[ $(field "${package%:*}" Multi-Arch) == "${package#*:}" ]] ||
    fail "${package%:*} is not Multi-Arch: ${package#*:}"
done
dpkg-deb --ctrl-tarfile "$(deb "$runtime")" | tar -xO ./shlibs | grep -qx "libpavok $major $runtime (>= $version-1)" ||
  fail "$runtime has no shlibs entry for libpavok $major"
dpkg-deb --ctrl-tarfile "$(deb "$runtime")" | tar -xO ./triggers | grep -qx "activate-noawait ldconfig" ||
  fail "$runtime does not trigger ldconfig"

# The symbols file names what the library exports, no more and no less.
symbols=$(dpkg-deb --ctrl-tarfile "$(deb "$runtime")" | tar -xO ./symbols)
[[ $(head -n1 <<<"$symbols") == "libpavok.so.$major $runtime #MINVER#" ]] ||
  fail "$runtime's symbols file does not start with libpavok.so.$major $runtime #MINVER#"
dpkg-deb -x "$(deb "$runtime")" "$scratch/runtime"
diff -u <(sed -n 's/^ \([A-Za-z_][A-Za-z0-9_]*\)@Base [0-9.]*$/\1/p' <<<"$symbols" | sort) \
  <(nm -D --defined-only "$scratch/runtime/$libdir/libpavok.so.$version" | awk '{print $NF}' | sort -u) ||
  fail "$runtime's symbols file differs from the exports (- listed, + exported)"

# Lintian's pedantic, informational and experimental tags fail the check like its
# errors and warnings; the packages carry overrides, each with its reason.
if command -v lintian >/dev/null; then
  status=0
  report=$(lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
    --fail-on error,warning,info,pedantic,experimental \
    "$(deb "$runtime")" "$(deb libpavok-dev)" "$(deb pavok-demo)" 2>&1) || status=$?
  grep -v '^running with root privileges' <<<"$report" || true
  [[ $status == 0 ]] || fail "lintian reports tags (status $status)"
else
  echo "packages: lintian is not installed; the packages are not linted"
fi

# The packages unpacked: their manual pages render clean, the consumers build
# against them, the demo runs.
root="$scratch/root"
for package in "$runtime" libpavok-dev pavok-demo; do dpkg -x "$(deb "$package")" "$root"; done
if command -v man >/dev/null; then "$source_dir/tests/consumers/man_pages.sh" "$root/usr/share/man"; fi
said=$("$root/usr/bin/pavokdem" --version)
[[ $said == "pavokdem $version" ]] || fail "pavokdem --version says '$said'"
"$source_dir/tests/consumers/build_consumers.sh" "$root/usr" "$scratch/consumers" \
  "$(cache CMAKE_C_COMPILER)" "$(cache CMAKE_CXX_COMPILER)"
# The -dev package's static library: a C program linked with -static needs no
# shared library at all.
# shellcheck disable=SC2046 # the pkg-config output is a list of words
PKG_CONFIG_PATH="$root/$libdir/pkgconfig" "$(cache CMAKE_C_COMPILER)" -std=c11 -static \
  -DPAVOK_EXPECTED_VERSION="\"$version\"" -o "$scratch/c_static" "$source_dir/tests/consumers/consumer.c" \
  $(PKG_CONFIG_PATH="$root/$libdir/pkgconfig" pkg-config --cflags --static --libs pavok)
if readelf -d "$scratch/c_static" | grep -q NEEDED; then
  fail "the program linked with -static needs shared libraries"
fi
"$scratch/c_static" </dev/null
echo "packages: ok"
