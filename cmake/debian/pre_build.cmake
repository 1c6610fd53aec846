# SPDX-License-Identifier: MIT
# Runs in CPack over the staged files before the packages are made.
# Strips what dh_strip strips: debug data from the static libraries, the unneeded
# symbols of the shared library, and the compiler's .comment and .note sections.
# Then fills in the shared library package's Depends from dpkg-shlibdeps, which the
# runtime package does without CPack's own run: that run would also add ldconfig
# calls to its maintainer scripts, where the ldconfig trigger does the work.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(shared_library "")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  set(options --remove-section=.comment --remove-section=.note)
  if(file MATCHES "\\.a$")
    list(APPEND options --strip-debug --enable-deterministic-archives)
  elseif(file MATCHES "/lib[^/]*\\.so\\.[0-9.]+$")
    list(APPEND options --strip-unneeded)
    if(file MATCHES "/runtime/")
      set(shared_library "${file}")
    endif()
  elseif(NOT file MATCHES "/usr/bin/[^/]+$")
    continue()
  endif()
  execute_process(COMMAND strip ${options} "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

if(NOT shared_library)
  message(FATAL_ERROR "pre_build.cmake: no shared library among the staged files")
endif()
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
execute_process(COMMAND dpkg-shlibdeps -O "-e${shared_library}"
  WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE depends ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")
string(STRIP "${depends}" depends)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${depends}")
