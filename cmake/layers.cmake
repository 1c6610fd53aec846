# SPDX-License-Identifier: MIT
# The library's layers, lowest first, as scripts/layers.sh lists them (the one list).
# Each layer is an object library whose include path holds its own folder and the
# folders below it, and nothing else: a tree of links in the build folder stands for
# the source tree, so an include that climbs a layer fails to build. Each layer links
# the one below it.
execute_process(
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layers.sh --order
  OUTPUT_VARIABLE PAVOK_LAYER_ORDER OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" PAVOK_LAYER_ORDER "${PAVOK_LAYER_ORDER}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layers.sh)

set(PAVOK_LAYER_OBJECTS)  # every layer's objects, for the libraries made of them
set(pavok_below "")
set(pavok_seen_folders)
foreach(entry ${PAVOK_LAYER_ORDER})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 folder)
  list(APPEND pavok_seen_folders ${folder})
  # The layer's view of the source tree: its folder and those below.
  set(tree ${CMAKE_CURRENT_BINARY_DIR}/layers/${name})
  foreach(seen ${pavok_seen_folders})
    get_filename_component(parent ${tree}/${seen} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${tree}/${seen})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${seen} ${tree}/${seen} SYMBOLIC)
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(pavok_${name} OBJECT ${sources})
  target_include_directories(pavok_${name} PUBLIC ${tree})
  target_link_libraries(pavok_${name} PUBLIC pavok_headers ${pavok_below})
  set_target_properties(pavok_${name} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  list(APPEND PAVOK_LAYER_OBJECTS $<TARGET_OBJECTS:pavok_${name}>)
  set(pavok_below pavok_${name})
endforeach()
