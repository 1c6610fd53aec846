#!/bin/bash
# SPDX-License-Identifier: MIT
# `make install` and `make uninstall` as the Makefile runs them, on a small project
# that installs as Pavok does (headers, a program, a library with its links, folders
# of Pavok's own) under a scratch prefix, beside another install's files. An
# uninstall removes what its install wrote, where it wrote it (DESTDIR included),
# and nothing else; when the files are not as installed, or a DESTDIR or PREFIX
# given names another place, it removes nothing and says why.
# Usage: uninstall.sh <source dir>
set -euo pipefail

source_dir=$(cd "$1" && pwd)
# Only what each case sets reaches the inner make, not an outer make's variables.
unset DESTDIR PREFIX MAKEFLAGS MFLAGS MAKELEVEL MAKEOVERRIDES

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
project="$scratch/project"
prefix="$scratch/places/usr/local"

failures=0
fail() {
  echo "uninstall: $case_name: $*" >&2
  failures=$((failures + 1))
}

mkdir -p "$project/scripts" "$project/cmake"
ln -s "$source_dir/cmake/uninstall.cmake" "$project/cmake/uninstall.cmake"
# The small project needs no packages.
printf '#!/bin/sh\nexit 0\n' >"$project/scripts/deps.sh"
chmod +x "$project/scripts/deps.sh"
cat >"$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(pavok LANGUAGES NONE)
# Set by `make install` for the real project.
set(unused "${BUILD_SHARED_LIBS}${PAVOK_TESTS}")
set(out ${CMAKE_CURRENT_BINARY_DIR})
file(WRITE ${out}/PAVOKCOM.h "/* this build's PAVOKCOM.h */\n")
file(WRITE ${out}/PAVOKKEY.h "/* this build's PAVOKKEY.h */\n")
file(WRITE ${out}/pavokdem "#!/bin/sh\necho this build's pavokdem\n")
file(WRITE ${out}/libpavok.so.1.0.0 "this build's library\n")
file(CREATE_LINK libpavok.so.1.0.0 ${out}/libpavok.so.1 SYMBOLIC)
file(CREATE_LINK libpavok.so.1 ${out}/libpavok.so SYMBOLIC)
file(WRITE ${out}/pavokConfig.cmake "# this build's package\n")
file(WRITE ${out}/clicks.c "/* this build's example */\n")
install(FILES ${out}/PAVOKCOM.h ${out}/PAVOKKEY.h DESTINATION include)
install(PROGRAMS ${out}/pavokdem DESTINATION bin)
install(FILES ${out}/libpavok.so.1.0.0 ${out}/libpavok.so.1 ${out}/libpavok.so DESTINATION lib)
install(FILES ${out}/pavokConfig.cmake DESTINATION lib/cmake/pavok)
install(FILES ${out}/clicks.c DESTINATION share/doc/pavok/examples)
EOF

installed_files=(include/PAVOKCOM.h include/PAVOKKEY.h bin/pavokdem lib/libpavok.so.1.0.0
  lib/libpavok.so.1 lib/libpavok.so lib/cmake/pavok/pavokConfig.cmake
  share/doc/pavok/examples/clicks.c)

run_make() {
  (cd "$project" && make -f "$source_dir/Makefile" BUILD="$scratch/build" JOBS=2 "$@") \
    >>"$scratch/make.log" 2>&1
}

# Every entry under the places installs may reach: type, path, and content or target.
snapshot() {
  local root
  for root in "$scratch/places" "$project/stage" "$project/elsewhere"; do
    [[ -d $root ]] || continue
    (cd "$root" && find . -mindepth 1 | sed "s|^\./||" | sort | while read -r path; do
      if [[ -L $path ]]; then echo "$root/$path -> $(readlink "$path")"
      elif [[ -f $path ]]; then echo "$root/$path $(sha256sum <"$path" | cut -c1-64)"
      else echo "$root/$path/"; fi
    done)
  done
}

# Another install's files under the real prefix: one in a folder all share, and,
# for a staged install that does not overwrite them, two at the paths this one uses.
other_install() {
  mkdir -p "$prefix/include" "$prefix/bin"
  echo "/* another package's header */" >"$prefix/include/neighbour.h"
  if [[ $1 == staged ]]; then
    echo "/* another install's PAVOKCOM.h */" >"$prefix/include/PAVOKCOM.h"
    printf '#!/bin/sh\necho another install\n' >"$prefix/bin/pavokdem"
  fi
}

# Changes made between the install and the uninstall, inside the install's place.
tamper() {
  local place=$1 how=$2
  case $how in
    none) ;;
    changed) echo "/* rewritten by someone else */" >"$place/include/PAVOKKEY.h" ;;
    missing) rm "$place/bin/pavokdem" ;;
    relinked) ln -sfn /dev/null "$place/lib/libpavok.so" ;;
    file-for-link) rm "$place/lib/libpavok.so.1" && echo "a copy" >"$place/lib/libpavok.so.1" ;;
    *) echo "uninstall: unknown change '$how'" >&2; exit 2 ;;
  esac
}

# name | DESTDIR of the install | arguments of the uninstall | change | outcome | said
# (an extended regular expression a line of the refusal must match). @P stands for
# the scratch folder.
cases=(
  "staged, plain uninstall|stage||none|removed|"
  "staged, same DESTDIR|stage|DESTDIR=stage|none|removed|"
  "staged, same DESTDIR spelt absolute|stage|DESTDIR=@P/project/./stage/|none|removed|"
  "staged, same PREFIX given|stage|PREFIX=@P/places/usr/local/|none|removed|"
  "staged, another DESTDIR|stage|DESTDIR=elsewhere|none|refused|^ *DESTDIR given: elsewhere$"
  "plain, plain uninstall|||none|removed|"
  "plain, DESTDIR given||DESTDIR=stage|none|refused|^ *DESTDIR given: stage$"
  "plain, another PREFIX||PREFIX=@P/places/opt|none|refused|^ *PREFIX given: /.*/places/opt$"
  "plain, a file changed since|||changed|refused|changed: /.*/include/PAVOKKEY\\.h$"
  "plain, a file gone since|||missing|refused|missing: /.*/bin/pavokdem$"
  "plain, a link retargeted since|||relinked|refused|changed: /.*/lib/libpavok\\.so$"
  "plain, a link made a file since|||file-for-link|refused|changed: /.*/lib/libpavok\\.so\\.1$"
  "staged, a file changed since|stage||changed|refused|changed: /.*/project/stage/.*/include/PAVOKKEY\\.h$"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r case_name destdir arguments change outcome said <<<"$entry"
  rm -rf "$scratch/places" "$project/stage" "$project/elsewhere" "$scratch/make.log"
  if [[ -n $destdir ]]; then other_install staged; place="$project/$destdir$prefix"
  else other_install plain; place=$prefix; fi
  before_install=$(snapshot)

  install_args=(PREFIX="$prefix")
  [[ -n $destdir ]] && install_args+=(DESTDIR="$destdir")
  if ! run_make "${install_args[@]}" install; then
    fail "make install failed"; cat "$scratch/make.log" >&2; continue
  fi
  for file in "${installed_files[@]}"; do
    [[ -e $place/$file || -L $place/$file ]] || fail "make install did not put $file in $place"
  done
  tamper "$place" "$change"
  before=$(snapshot)

  read -r -a uninstall_args <<<"${arguments//@P/$scratch}"
  : >"$scratch/make.log"
  status=0
  run_make "${uninstall_args[@]}" uninstall || status=$?
  after=$(snapshot)

  if [[ $outcome == removed ]]; then
    [[ $status == 0 ]] || fail "make uninstall failed: $(cat "$scratch/make.log")"
    # All the other install's files as they were; of this one's, no file and none
    # of Pavok's own folders.
    diff -u <(grep -v '/$' <<<"$before_install") <(grep -v '/$' <<<"$after") >&2 ||
      fail "the files left differ from those before the install (- before, + left)"
    grep -E '/[^/]*pavok[^/]*/$' <<<"$after" >&2 && fail "Pavok's own folders are left"
    : >"$scratch/make.log"
    run_make uninstall && fail "a second make uninstall succeeded"
  else
    [[ $status != 0 ]] || fail "make uninstall succeeded"
    diff -u <(echo "$before") <(echo "$after") >&2 ||
      fail "make uninstall removed files though it refused (- before, + after)"
    grep -qE -- "$said" "$scratch/make.log" ||
      fail "the refusal does not name '$said': $(cat "$scratch/make.log")"
  fi
done

if ((failures > 0)); then
  echo "uninstall: $failures failed" >&2
  exit 1
fi
echo "uninstall: ok (${#cases[@]} cases)"
