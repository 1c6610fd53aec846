# SPDX-License-Identifier: MIT
# The manual pages, written by hand in docs/man/man1 and docs/man/man3, a manual
# hierarchy of its own. Section 3 goes with the headers, section 1 with the demo.
# A page that holds only a ".so manN/other.N" line is another name of that page.
file(GLOB PAVOK_MAN3 CONFIGURE_DEPENDS docs/man/man3/*.3)
file(GLOB PAVOK_MAN1 CONFIGURE_DEPENDS docs/man/man1/*.1)

install(FILES ${PAVOK_MAN3} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)
if(PAVOK_INSTALL_DEMO)
  install(FILES ${PAVOK_MAN1} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT demo)
endif()
