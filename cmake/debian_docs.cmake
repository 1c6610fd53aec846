# SPDX-License-Identifier: MIT
# What Debian wants in /usr/share/doc/<package> of every package: the copyright
# file (made from LICENSE and the licence notice of the demo's documents) and the
# Debian changelog (its date from this version's entry in CHANGELOG.md), and the
# lintian overrides, each with its reason.
set(PAVOK_DEBIAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/debian)

# A licence text as a copyright file's field body: each line indented, empty ones " .".
function(pavok_debian_field_text text out)
  string(STRIP "${text}" text)
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

file(READ LICENSE license)
pavok_debian_field_text("${license}" PAVOK_LICENSE_MIT)
file(READ docs/PAVOK.REG form)
string(FIND "${form}" "\nLicence\n" notice_at)
if(notice_at LESS 0)
  message(FATAL_ERROR "docs/PAVOK.REG has no Licence section for the copyright file")
endif()
string(SUBSTRING "${form}" ${notice_at} -1 notice)
string(REGEX REPLACE "^\nLicence\n" "" notice "${notice}")
pavok_debian_field_text("${notice}" PAVOK_LICENSE_DOCS)
string(CONFIGURE [=[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pavok
Upstream-Contact: @PAVOK_PACKAGE_MAINTAINER@

Files: *
Copyright: 2026 the Pavok developers
License: MIT

Files: docs/PAVOK.DOC docs/PAVOK.REG
Copyright: 2026 the Pavok developers
License: Pavok-documents

License: MIT
@PAVOK_LICENSE_MIT@

License: Pavok-documents
@PAVOK_LICENSE_DOCS@
]=] copyright @ONLY)
string(STRIP "${copyright}" copyright)
file(WRITE ${PAVOK_DEBIAN_DIR}/copyright "${copyright}\n")

file(READ CHANGELOG.md changelog)
string(REGEX MATCH "\n## \\[?${PROJECT_VERSION}\\]? - ([0-9]+-[0-9]+-[0-9]+)" entry "${changelog}")
if(NOT entry)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## ${PROJECT_VERSION} - <date>\"")
endif()
execute_process(COMMAND date -u -R -d ${CMAKE_MATCH_1}
  OUTPUT_VARIABLE PAVOK_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(CONFIGURE [=[
pavok (@PROJECT_VERSION@-1) unstable; urgency=medium

  * Upstream release @PROJECT_VERSION@; CHANGELOG.md of the source lists
    what it brings.

 -- @PAVOK_PACKAGE_MAINTAINER@  @PAVOK_RELEASE_DATE@
]=] changelog @ONLY)
string(STRIP "${changelog}" changelog)
file(WRITE ${PAVOK_DEBIAN_DIR}/changelog.Debian "${changelog}\n")
execute_process(COMMAND gzip -9nf ${PAVOK_DEBIAN_DIR}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)

set(packages runtime ${PAVOK_RUNTIME_PACKAGE} development libpavok-dev)
if(PAVOK_INSTALL_DEMO)
  list(APPEND packages demo pavok-demo)
endif()
while(packages)
  list(POP_FRONT packages component package)
  install(FILES ${PAVOK_DEBIAN_DIR}/copyright ${PAVOK_DEBIAN_DIR}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  install(FILES cmake/debian/${package}.lintian-overrides RENAME ${package}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${component})
endwhile()
