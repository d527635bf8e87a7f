# The built-in world outline: resources/outlines/world_outline.txt (made by
# tools/make_world_outline.sh) becomes a generated source of lumtar_core at
# build time, so the program needs no outline file at run time.
set(LUMTAR_OUTLINE_FILE ${PROJECT_SOURCE_DIR}/resources/outlines/world_outline.txt)

include(${CMAKE_CURRENT_LIST_DIR}/host_tool.cmake)
lumtar_host_tool(lumtar_generate_outline
                 ${PROJECT_SOURCE_DIR}/tools/generate_outline.cpp)

set(LUMTAR_OUTLINE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/world_outline_data.cpp)
add_custom_command(
  OUTPUT ${LUMTAR_OUTLINE_SOURCE}
  COMMAND ${lumtar_generate_outline_COMMAND} ${LUMTAR_OUTLINE_SOURCE} ${LUMTAR_OUTLINE_FILE}
  DEPENDS ${lumtar_generate_outline_DEPENDS} ${LUMTAR_OUTLINE_FILE}
  COMMENT "Generating the built-in world outline"
  VERBATIM)
