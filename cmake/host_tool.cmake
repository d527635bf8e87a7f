# A program that the build runs to generate sources. Natively it is a
# target of this build; in a cross build (the browser build) it is compiled
# for the build machine by its own C++ compiler (LUMTAR_HOST_CXX, default
# c++), since the target's programs do not run here.
# Sets <name>_COMMAND (what to run) and <name>_DEPENDS (what to wait for).
include_guard(GLOBAL)
set(LUMTAR_HOST_CXX "c++" CACHE STRING
    "C++ compiler of the build machine for the source generators of a cross build")

function(lumtar_host_tool name)
  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(${name} ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    set(${name}_COMMAND ${name} PARENT_SCOPE)
    set(${name}_DEPENDS ${name} PARENT_SCOPE)
    return()
  endif()
  set(exe ${CMAKE_BINARY_DIR}/host/${name})
  find_program(LUMTAR_HOST_CCACHE ccache)
  set(launcher)
  if(LUMTAR_HOST_CCACHE)
    set(launcher ${LUMTAR_HOST_CCACHE})
  endif()
  add_custom_command(
    OUTPUT ${exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${launcher} ${LUMTAR_HOST_CXX} -std=c++20 -O1
            -I${PROJECT_SOURCE_DIR}/src ${ARGN} -o ${exe}
    DEPENDS ${ARGN}
    COMMENT "Building ${name} for the build machine"
    VERBATIM)
  set(${name}_COMMAND ${exe} PARENT_SCOPE)
  set(${name}_DEPENDS ${exe} PARENT_SCOPE)
endfunction()
