# SPDX-License-Identifier: MIT
# The library: the seven routines and the platform layer under them, compiled once.
# Only include/ is public. Everything is compiled with hidden visibility, so a
# shared build exports only what PAVOK_API marks; the linker's version script also
# keeps the C++ runtime's template instances out of the export table.

# The public headers, for whatever includes them from the build tree.
add_library(pavok_headers INTERFACE)
target_include_directories(pavok_headers INTERFACE
  ${CMAKE_CURRENT_SOURCE_DIR}/include ${PAVOK_GENERATED_INCLUDE})

# The layers: posix, console, mouse, terminal, runtime, and the routines on top.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# The same objects as a static archive for the demo, the tests and the benchmarks,
# which also call the platform's internal functions.
add_library(pavok_internal STATIC ${PAVOK_LAYER_OBJECTS})
target_link_libraries(pavok_internal PUBLIC pavok_headers)

# The public library, static or shared after BUILD_SHARED_LIBS.
add_library(pavok ${PAVOK_LAYER_OBJECTS})
add_library(pavok::pavok ALIAS pavok)
target_include_directories(pavok PUBLIC
  $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
  $<BUILD_INTERFACE:${PAVOK_GENERATED_INCLUDE}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
set_target_properties(pavok PROPERTIES
  LINKER_LANGUAGE CXX
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})

# The C++ runtime the library's objects need. A shared libpavok records it itself;
# a static one hands it on to programs that link with a C linker. The same names go
# into Libs.private of the pkg-config file.
if(CMAKE_CXX_FLAGS MATCHES "-stdlib=libc\\+\\+")
  set(PAVOK_CXX_RUNTIME c++ m)
else()
  set(PAVOK_CXX_RUNTIME stdc++ m)
endif()
if(BUILD_SHARED_LIBS)
  set(PAVOK_EXPORTS_MAP ${CMAKE_CURRENT_SOURCE_DIR}/cmake/pavok.map)
  target_link_options(pavok PRIVATE -Wl,--version-script=${PAVOK_EXPORTS_MAP} -Wl,--no-undefined)
  set_property(TARGET pavok APPEND PROPERTY LINK_DEPENDS ${PAVOK_EXPORTS_MAP})
else()
  target_link_libraries(pavok INTERFACE "$<$<NOT:$<LINK_LANGUAGE:CXX>>:${PAVOK_CXX_RUNTIME}>")
endif()
