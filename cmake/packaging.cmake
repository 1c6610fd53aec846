# SPDX-License-Identifier: MIT
# Debian packages through CPack (`make package`), one per install component:
#   libpavok2     the shared library (libpavok and the major version)
#   libpavok-dev  headers, the .so link and libpavok.a, pkg-config and CMake files,
#                 pages of section 3, PAVOK.DOC
#   pavok-demo    pavokdem, pavokcmd, their pages of section 1, PAVOK.DOC and PAVOK.REG
# Meant for a shared build installed to /usr with PAVOK_DEBIAN_LAYOUT=ON, which adds
# each package's copyright file and Debian changelog.
set(PAVOK_PACKAGE_MAINTAINER "The Pavok developers <pavok@example.org>"
  CACHE STRING "Maintainer field of the Debian packages")
set(PAVOK_RUNTIME_PACKAGE libpavok${PROJECT_VERSION_MAJOR})

set(CPACK_PACKAGE_NAME pavok)
set(CPACK_PACKAGE_VENDOR "the Pavok developers")
set(CPACK_PACKAGE_CONTACT "${PAVOK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
if(PAVOK_INSTALL_DEMO)
  list(APPEND CPACK_COMPONENTS_ALL demo)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE pavok)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(PAVOK_DEBIAN_SUMMARY "mouse control in text cells for terminal programs")
set(PAVOK_DEBIAN_ABOUT
  "Pavok gives text-mode terminal programs a mouse, in text cells: seven small\n"
  "routines and a shared result block, for C and C++, over its own terminal\n"
  "mouse driver and an 80x25 text console drawn on the terminal.")
string(JOIN "" PAVOK_DEBIAN_ABOUT ${PAVOK_DEBIAN_ABOUT})

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${PAVOK_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "${PAVOK_DEBIAN_SUMMARY} - shared library\n${PAVOK_DEBIAN_ABOUT}\n.\nThis package holds the shared library.")
# The shared library's package: its shlibs and symbols files, and the ldconfig
# trigger. CPack's own dependency run is off here (it would add ldconfig calls to
# the maintainer scripts); pre_build.cmake fills in Depends from dpkg-shlibdeps.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS OFF)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/shlibs
  "libpavok ${PROJECT_VERSION_MAJOR} ${PAVOK_RUNTIME_PACKAGE} (>= ${PROJECT_VERSION}-1)\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/triggers
  ${CMAKE_CURRENT_BINARY_DIR}/debian/shlibs
  ${CMAKE_CURRENT_BINARY_DIR}/debian/symbols)
configure_file(cmake/debian/${PAVOK_RUNTIME_PACKAGE}.symbols ${CMAKE_CURRENT_BINARY_DIR}/debian/symbols COPYONLY)
# Strips the staged files as dh_strip does (pre_build.cmake says what).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/pre_build.cmake)
# Adds the Multi-Arch field to each package (post_build.cmake says which).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/post_build.cmake)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libpavok-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "${PAVOK_DEBIAN_SUMMARY} - development files\n${PAVOK_DEBIAN_ABOUT}\n.\nThis package holds the headers, the static library, the pkg-config and\nCMake files, the manual pages of the calls, the manual and the example\nprograms.")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME pavok-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_DEMO_DESCRIPTION
  "${PAVOK_DEBIAN_SUMMARY} - demonstration program\n${PAVOK_DEBIAN_ABOUT}\n.\nThis package holds pavokdem, which shows the routines at work with a menu\nof nine boxes and a help page per routine, its command interpreter\npavokcmd, and the library's manual and registration form.")

include(CPack)

if(PAVOK_DEBIAN_LAYOUT)
  include(cmake/debian_docs.cmake)
endif()
