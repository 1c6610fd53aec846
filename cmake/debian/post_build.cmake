# SPDX-License-Identifier: MIT
# Runs in CPack after the packages are made, and adds the Multi-Arch field, which
# CPack does not write. The library and its -dev package are "same": everything
# that differs between architectures lies under /usr/lib/<triplet>, the rest is
# the same bytes on each. The demo is "foreign": others use its programs, whatever
# their architecture.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${deb}" NAME)
  if(name MATCHES "^(${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}|${CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME})_")
    set(multiarch same)
  elseif(name MATCHES "^${CPACK_DEBIAN_DEMO_PACKAGE_NAME}_")
    set(multiarch foreign)
  else()
    message(FATAL_ERROR "post_build.cmake: no Multi-Arch for ${name}")
  endif()
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/multiarch/${name}")
  file(MAKE_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}/multiarch")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(READ "${tree}/DEBIAN/control" control)
  string(REGEX REPLACE "\nMulti-Arch: [^\n]*" "" control "${control}")
  string(REPLACE "\nDescription:" "\nMulti-Arch: ${multiarch}\nDescription:" control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
