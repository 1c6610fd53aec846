# SPDX-License-Identifier: MIT
# The record `make install` keeps of what it put where, and `make uninstall`, which
# removes exactly that:
#   [DESTDIR=<stage>] cmake -DACTION=record -DMANIFEST=<build>/install_manifest.txt
#       -DRECORD=<record> -P uninstall.cmake
#     right after `cmake --install <build>` with the same DESTDIR: each file where it
#     landed (DESTDIR included) with its SHA-256, of a link the SHA-256 of its target.
#   [DESTDIR=<stage>] cmake -DRECORD=<record> [-DPREFIX=<prefix>] -P uninstall.cmake
#     removes the recorded files if every one is still as installed, and a DESTDIR
#     or PREFIX given names where they went; otherwise it removes nothing and says
#     why. The record goes with the files.
#   [DESTDIR=<stage>] cmake -DMANIFEST=<install_manifest.txt> -P uninstall.cmake
#     removes the files a bare CMake manifest names under DESTDIR, if all are there.
# Then the folders left empty inside a folder named pavok go (lib/cmake/pavok,
# share/doc/pavok/examples, or a prefix such as /opt/pavok); folders that others
# share, such as include/ or share/man/man3, stay.
cmake_policy(VERSION 3.25)

# <path> made absolute against the working folder, without "." or ".." or a
# trailing slash; an empty path stays empty.
function(absolute out path)
  if(NOT path STREQUAL "")
    get_filename_component(path "${path}" ABSOLUTE)
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# DESTDIR as the install took it: "/" is the same as none.
function(destdir out)
  absolute(dir "$ENV{DESTDIR}")
  if(dir STREQUAL "/")
    set(dir "")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# What identifies an installed entry: "file <sha256>" or "link <sha256 of target>",
# or "" when <path> is neither.
function(identity out path)
  if(IS_SYMLINK "${path}")
    file(READ_SYMLINK "${path}" target)
    string(SHA256 sum "${target}")
    set(${out} "link ${sum}" PARENT_SCOPE)
  elseif(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
    file(SHA256 "${path}" sum)
    set(${out} "file ${sum}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The record's text: where the install went, then one line per entry.
function(record_text out dir prefix paths ids)
  set(text "# What `make install` put where, for `make uninstall`.\ndestdir ${dir}\nprefix ${prefix}\n")
  foreach(path id IN ZIP_LISTS paths ids)
    string(APPEND text "${id} ${path}\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_record)
  if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No install manifest '${MANIFEST}': the install did not finish")
  endif()
  destdir(dir)
  get_filename_component(build "${MANIFEST}" DIRECTORY)
  file(STRINGS "${build}/CMakeCache.txt" prefix REGEX "^CMAKE_INSTALL_PREFIX:")
  string(REGEX REPLACE "^[^=]*=" "" prefix "${prefix}")
  absolute(prefix "${prefix}")
  file(STRINGS "${MANIFEST}" installed)
  list(REMOVE_DUPLICATES installed)
  set(paths "")
  set(ids "")
  foreach(path IN LISTS installed)
    absolute(path "${dir}${path}")
    identity(id "${path}")
    if(id STREQUAL "")
      message(FATAL_ERROR "${MANIFEST} names ${path}, which the install did not leave")
    endif()
    list(APPEND paths "${path}")
    list(APPEND ids "${id}")
  endforeach()
  record_text(text "${dir}" "${prefix}" "${paths}" "${ids}")
  file(WRITE "${RECORD}" "${text}")
endfunction()

# The folders of <paths> from each one's own up to the outermost named pavok, if
# it lies under <top> or is <top> itself, deepest first.
function(own_folders out top)
  set(folders "")
  foreach(path IN LISTS ARGN)
    set(chain "")
    set(own "")
    get_filename_component(folder "${path}" DIRECTORY)
    while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
      list(APPEND chain "${folder}")
      get_filename_component(name "${folder}" NAME)
      if(name STREQUAL "pavok")
        set(own ${chain})
      endif()
      if(folder STREQUAL top)
        break()
      endif()
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    list(APPEND folders ${own})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders ORDER DESCENDING)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(remove_empty folders)
  foreach(folder IN LISTS folders)
    file(GLOB content "${folder}/*" "${folder}/.*")
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT content)
      message(STATUS "Removing ${folder}/")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endforeach()
endfunction()

function(uninstall_recorded)
  if(NOT EXISTS "${RECORD}")
    message(FATAL_ERROR "No install record '${RECORD}': this build has no install "
      "to remove (none was made, it was removed already, or it was made before "
      "installs kept a record)")
  endif()
  file(STRINGS "${RECORD}" lines)
  set(ids "")
  set(paths "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^destdir ?(.*)$")
      set(dir "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^prefix (.*)$")
      set(prefix "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^((file|link) [0-9a-f]+) (/.*)$")
      list(APPEND ids "${CMAKE_MATCH_1}")
      list(APPEND paths "${CMAKE_MATCH_3}")
    elseif(NOT line MATCHES "^#")
      message(FATAL_ERROR "${RECORD}: unreadable line '${line}'; nothing removed")
    endif()
  endforeach()
  if(NOT DEFINED dir OR NOT DEFINED prefix)
    message(FATAL_ERROR "${RECORD} does not say where the install went; nothing removed")
  endif()

  # A DESTDIR or PREFIX given is a claim about where the install went; it must hold.
  set(where "  installed to: ${prefix}\n")
  if(NOT dir STREQUAL "")
    string(APPEND where "  under DESTDIR: ${dir}\n")
  endif()
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    destdir(given)
    if(NOT given STREQUAL dir)
      message(FATAL_ERROR "Nothing removed: this build's install is not where DESTDIR says.\n"
        "${where}  DESTDIR given: $ENV{DESTDIR}\n"
        "`make uninstall` without DESTDIR removes that install.")
    endif()
  endif()
  if(DEFINED PREFIX)
    absolute(given "${PREFIX}")
    if(NOT given STREQUAL prefix)
      message(FATAL_ERROR "Nothing removed: this build's install is not where PREFIX says.\n"
        "${where}  PREFIX given: ${PREFIX}\n"
        "`make uninstall` without PREFIX removes that install.")
    endif()
  endif()

  # Every file as installed, or none is removed: a file changed or gone may be
  # another install's now.
  set(problems "")
  foreach(path id IN ZIP_LISTS paths ids)
    identity(now "${path}")
    if(now STREQUAL "")
      string(APPEND problems "\n  missing: ${path}")
    elseif(NOT now STREQUAL id)
      string(APPEND problems "\n  changed: ${path}")
    endif()
  endforeach()
  if(NOT problems STREQUAL "")
    message(FATAL_ERROR "These are not as this build installed them, so nothing was removed:"
      "${problems}\nA changed file may be another install's now; remove by hand what is yours.")
  endif()

  # The record keeps what is still in place, should a removal fail halfway.
  set(left_paths ${paths})
  set(left_ids ${ids})
  foreach(path IN LISTS paths)
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
    list(REMOVE_AT left_paths 0)
    list(REMOVE_AT left_ids 0)
    record_text(text "${dir}" "${prefix}" "${left_paths}" "${left_ids}")
    file(WRITE "${RECORD}" "${text}")
  endforeach()
  absolute(top "${dir}${prefix}")
  own_folders(folders "${top}" ${paths})
  remove_empty("${folders}")
  file(REMOVE "${RECORD}")
endfunction()

function(uninstall_manifest)
  if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No install manifest '${MANIFEST}': nothing was installed from this build")
  endif()
  destdir(dir)
  file(STRINGS "${MANIFEST}" installed)
  set(paths "")
  set(gone "")
  foreach(path IN LISTS installed)
    set(path "${dir}${path}")
    list(APPEND paths "${path}")
    if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
      string(APPEND gone "\n  ${path}")
    endif()
  endforeach()
  if(NOT gone STREQUAL "")
    message(FATAL_ERROR "Not where ${MANIFEST} names them, so nothing was removed:${gone}")
  endif()
  foreach(path IN LISTS paths)
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endforeach()
  if(dir STREQUAL "")
    set(dir "/")
  endif()
  own_folders(folders "${dir}" ${paths})
  remove_empty("${folders}")
endfunction()

if(ACTION STREQUAL "record")
  write_record()
elseif(RECORD)
  uninstall_recorded()
elseif(MANIFEST)
  uninstall_manifest()
else()
  message(FATAL_ERROR "Usage: cmake -DRECORD=<record> | -DMANIFEST=<install_manifest.txt> -P uninstall.cmake")
endif()
