# SPDX-License-Identifier: MIT
# Removes what an install put in place, after its manifest (`make uninstall`):
# every file and link listed, then the folders left empty inside a folder named
# pavok (lib/cmake/pavok, share/doc/pavok/examples, or a prefix such as /opt/pavok).
# Folders that others share, such as include/ or share/man/man3, stay. The manifest
# names the files without DESTDIR; a staged install is removed with the same DESTDIR.
# Usage: [DESTDIR=<stage>] cmake -DMANIFEST=<install_manifest.txt> -P uninstall.cmake
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest '${MANIFEST}': nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders "")
foreach(path IN LISTS installed)
  set(path "$ENV{DESTDIR}${path}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
  # The folders from the file's own up to the outermost one named pavok, if any.
  set(chain "")
  set(own "")
  get_filename_component(folder "${path}" DIRECTORY)
  while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
    list(APPEND chain "${folder}")
    get_filename_component(name "${folder}" NAME)
    if(name STREQUAL "pavok")
      set(own ${chain})
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  list(APPEND folders ${own})
endforeach()
# Deepest first, so a folder is empty once its own folders are gone.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB content "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT content)
    message(STATUS "Removing ${folder}/")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
