#!/bin/bash
# SPDX-License-Identifier: MIT
# Installs a built library into a scratch prefix and checks it as its users meet
# it: the tree holds what it should and nothing else, a shared library exports the
# public names alone under its soname, every public call has a manual page that
# renders cleanly, the consumer programs build and run (build_consumers.sh), the
# demo tells its version, and the install manifest removes it all again.
# Usage: run.sh <source dir> <build dir> <C++ compiler> <C compiler>
set -euo pipefail

source "$(dirname "$0")/common.sh"
fail() { echo "installed library: $*" >&2; exit 1; }
prefix="$scratch/prefix"

version=$(cache CMAKE_PROJECT_VERSION)
major=${version%%.*}
libdir=$(cache CMAKE_INSTALL_LIBDIR)
shared=$(cache BUILD_SHARED_LIBS)
demo=$(cache PAVOK_INSTALL_DEMO)
config=$(cache CMAKE_BUILD_TYPE)

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
manifest="$scratch/manifest.txt"
cp "$build_dir/install_manifest.txt" "$manifest"

# The tree, file by file.
expected=()
for h in "$source_dir"/include/*.h PAVOKVER.h; do expected+=("include/$(basename "$h")"); done
if [[ $shared == ON ]]; then
  expected+=("$libdir/libpavok.so" "$libdir/libpavok.so.$major" "$libdir/libpavok.so.$version")
else
  expected+=("$libdir/libpavok.a")
fi
expected+=("$libdir/cmake/pavok/pavokConfig.cmake" "$libdir/cmake/pavok/pavokConfigVersion.cmake"
  "$libdir/cmake/pavok/pavokTargets.cmake"
  "$libdir/cmake/pavok/pavokTargets-$(tr '[:upper:]' '[:lower:]' <<<"${config:-noconfig}").cmake"
  "$libdir/pkgconfig/pavok.pc" "$libdir/libpavok_testing.a" "$libdir/pkgconfig/pavok-testing.pc"
  share/doc/pavok/LICENSE)
for example in "$source_dir"/examples/*.c; do expected+=("share/doc/pavok/examples/$(basename "$example")"); done
for page in "$source_dir"/docs/man/man3/*.3; do expected+=("share/man/man3/$(basename "$page")"); done
if [[ $demo == ON ]]; then
  expected+=(bin/pavokdem bin/pavokcmd share/doc/pavok/PAVOK.DOC share/doc/pavok/PAVOK.REG)
  for page in "$source_dir"/docs/man/man1/*.1; do expected+=("share/man/man1/$(basename "$page")"); done
fi
diff -u <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "the installed tree differs from the expected one (- expected, + installed)"

# The public names: whatever the installed headers declare with PAVOK_API; the test
# kit's (PAVOKTST.h) are in its own library, not in libpavok.
declared() {
  sed -En 's/^[[:space:]]*(extern[[:space:]]+)?PAVOK_API[[:space:]][^;(]*[[:space:]*]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*[(;].*/\2/p' \
    "$@" | sort -u
}
public=$(declared "$prefix"/include/*.h)
library_public=$(declared $(ls "$prefix"/include/*.h | grep -v '/PAVOKTST\.h$'))
[[ -n "$public" ]] || fail "no PAVOK_API names found in the installed headers"

if [[ $shared == ON ]]; then
  so="$prefix/$libdir/libpavok.so.$version"
  soname=$(readelf -d "$so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [[ $soname == "libpavok.so.$major" ]] || fail "soname is '$soname', not libpavok.so.$major"
  [[ $(readlink "$prefix/$libdir/libpavok.so.$major") == "libpavok.so.$version" ]] ||
    fail "libpavok.so.$major does not link to libpavok.so.$version"
  [[ $(readlink "$prefix/$libdir/libpavok.so") == "libpavok.so.$major" ]] ||
    fail "libpavok.so does not link to libpavok.so.$major"
  exported=$(nm -D --defined-only "$so" | awk '{print $NF}' | sort -u)
  diff -u <(echo "$library_public") <(echo "$exported") ||
    fail "libpavok.so exports other names than the headers declare (- declared, + exported)"
fi

# pkg-config: the C++ runtime is the static library's private need.
PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --libs pavok | grep -q 'stdc++' &&
  fail "pkg-config --libs names the C++ runtime; it belongs in Libs.private"
PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --static --libs pavok | grep -q 'stdc++' ||
  fail "pkg-config --static --libs lacks the C++ runtime"

# Every public name has a page, and every page renders clean (man_pages.sh).
if command -v man >/dev/null; then
  for name in $public; do
    MANPATH="$prefix/share/man" man -w "$name" >/dev/null 2>&1 || fail "no manual page for $name"
  done
  if [[ $demo == ON ]]; then
    for name in pavokdem pavokcmd; do
      MANPATH="$prefix/share/man" man -w 1 "$name" >/dev/null 2>&1 || fail "no manual page for $name(1)"
    done
  fi
  "$here/man_pages.sh" "$prefix/share/man"
else
  echo "installed library: man is not installed; the manual pages are not checked"
fi

if [[ $demo == ON ]]; then
  for program in pavokdem pavokcmd; do
    said=$("$prefix/bin/$program" --version)
    [[ $said == "$program $version" ]] || fail "$program --version says '$said'"
  done
fi

"$here/build_consumers.sh" "$prefix" "$scratch/consumers" "$cc" "$cxx" "$(cache PAVOK_SANITIZE)"

# The manifest takes away every file installed, and the folders of Pavok's own.
cmake -DMANIFEST="$manifest" -P "$source_dir/cmake/uninstall.cmake" >/dev/null
left=$(cd "$prefix" && find . -mindepth 1 \( ! -type d -o -name '*pavok*' \) | sort)
[[ -z "$left" ]] || fail "uninstall left: $left"
echo "installed library: ok ($([[ $shared == ON ]] && echo shared || echo static))"
