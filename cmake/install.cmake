# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, by component:
#   runtime      the shared library (libpavok.so.2 and its real file)
#   development  headers, the static library or the .so link, the CMake package, the
#                pkg-config file, the manual pages of section 3, the examples and
#                the licence; in the Debian layout also libpavok.a and PAVOK.DOC
#   demo         pavokdem and pavokcmd, their pages of section 1 and the documents
set(PAVOK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pavok)

install(TARGETS pavok EXPORT pavokTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Debian's -dev packages carry the static library beside the .so link: the shared
# build's objects archived once more, for programs linked with -static.
if(PAVOK_DEBIAN_LAYOUT AND BUILD_SHARED_LIBS)
  add_library(pavok_static STATIC ${PAVOK_LAYER_OBJECTS})
  set_target_properties(pavok_static PROPERTIES OUTPUT_NAME pavok)
  install(TARGETS pavok_static ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
endif()
install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development FILES_MATCHING PATTERN "*.h")
install(FILES ${PAVOK_GENERATED_INCLUDE}/PAVOKVER.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
file(GLOB PAVOK_EXAMPLES CONFIGURE_DEPENDS examples/*.c)
install(FILES ${PAVOK_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT development)
# The licence goes with the library; Debian's packages carry it in their copyright files.
if(NOT PAVOK_DEBIAN_LAYOUT)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT development)
endif()

install(EXPORT pavokTargets NAMESPACE pavok::
  DESTINATION ${PAVOK_CMAKE_DIR} COMPONENT development)
include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/pavokConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/pavokConfig.cmake
  INSTALL_DESTINATION ${PAVOK_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/pavokConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pavokConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/pavokConfigVersion.cmake
  DESTINATION ${PAVOK_CMAKE_DIR} COMPONENT development)

# The pkg-config file finds its prefix from where it lies, so the install can move.
file(RELATIVE_PATH PAVOK_PC_TO_PREFIX "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_PREFIX}")
list(TRANSFORM PAVOK_CXX_RUNTIME PREPEND "-l" OUTPUT_VARIABLE PAVOK_PC_PRIVATE_LIBS)
list(JOIN PAVOK_PC_PRIVATE_LIBS " " PAVOK_PC_PRIVATE_LIBS)
configure_file(cmake/pavok.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pavok.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pavok.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

include(cmake/man_pages.cmake)

if(PAVOK_INSTALL_DEMO)
  install(TARGETS pavokdem pavokcmd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
  install(FILES docs/PAVOK.DOC docs/PAVOK.REG DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT demo)
endif()
# The manual, where Debian puts a developer's documents: libpavok-dev's own folder.
if(PAVOK_DEBIAN_LAYOUT)
  install(FILES docs/PAVOK.DOC DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libpavok-dev COMPONENT development)
endif()
