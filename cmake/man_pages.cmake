# SPDX-License-Identifier: MIT
# The manual pages, written by hand in docs/man/man1 and docs/man/man3, a manual
# hierarchy of its own. Section 3 goes with the headers, section 1 with the demo.
# A page that holds only a ".so manN/other.N" line is another name of that page.
# Installed as they are; the Debian layout compresses each page (gzip -9n) and
# turns each other name into a symbolic link.
file(GLOB PAVOK_MAN3 CONFIGURE_DEPENDS docs/man/man3/*.3)
file(GLOB PAVOK_MAN1 CONFIGURE_DEPENDS docs/man/man1/*.1)

function(pavok_install_man_pages section component)
  set(destination ${CMAKE_INSTALL_MANDIR}/man${section})
  set(compressed "")
  foreach(page IN LISTS ARGN)
    get_filename_component(name ${page} NAME)
    if(NOT PAVOK_DEBIAN_LAYOUT)
      install(FILES ${page} DESTINATION ${destination} COMPONENT ${component})
      continue()
    endif()
    file(STRINGS ${page} so_request REGEX "^\\.so ")
    if(so_request)
      string(REGEX REPLACE "^\\.so man[0-9]/" "" target "${so_request}")
      file(CREATE_LINK ${target}.gz ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz SYMBOLIC)
      install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz
        DESTINATION ${destination} COMPONENT ${component})
    else()
      set(gz ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
      add_custom_command(OUTPUT ${gz}
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${page} ${gz}
        DEPENDS ${page} VERBATIM)
      list(APPEND compressed ${gz})
      install(FILES ${gz} DESTINATION ${destination} COMPONENT ${component})
    endif()
  endforeach()
  add_custom_target(pavok_man${section} ALL DEPENDS ${compressed})
endfunction()

if(PAVOK_DEBIAN_LAYOUT)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
endif()
pavok_install_man_pages(3 development ${PAVOK_MAN3})
if(PAVOK_INSTALL_DEMO)
  pavok_install_man_pages(1 demo ${PAVOK_MAN1})
endif()
