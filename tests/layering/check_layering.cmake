# Fails when a source file includes a header of a folder it may not depend on. Every library gets
# all of src/ as its include path, so a header-only upward include would build silently; this
# reads the includes themselves.
#
#   cmake -DROOT=<tree holding src/, tools/, bench/> -P check_layering.cmake
#
# An include names a project header when it resolves under src/, either from src/ or from the
# including file's own folder; anything else (system headers, a tool's own files) is not checked.

cmake_minimum_required(VERSION 3.20)

if(NOT ROOT)
  message(FATAL_ERROR "check_layering: pass -DROOT=<source tree>")
endif()

# Who may include whom: the arrows of the design. A folder always includes itself. ui and
# platform are one library each with their subfolders.
set(engine_base "engine")
set(engine_all "engine;engine/ui;engine/sdl")
set(allowed_engine "${engine_base}")
set(allowed_engine/ui "${engine_base}")
set(allowed_engine/sdl "${engine_base};engine/ui")
set(allowed_puzzle "${engine_base}")
set(allowed_board "${engine_all};puzzle")
set(allowed_record "${engine_all};puzzle;board")
set(allowed_platform "${engine_all}")
set(allowed_flow "${engine_all};puzzle;board;record;platform")
set(allowed_ui "${engine_all};puzzle;board;record;platform;flow")
set(allowed_debug "${engine_all};puzzle;board;record;platform")
set(allowed_app "${engine_all};puzzle;board;record;platform;flow;ui;debug")
set(allowed_tools "${engine_base};puzzle")
set(allowed_bench "${allowed_app};app")
set(layers engine/ui engine/sdl engine puzzle board record platform flow ui debug app)

# The layer a path under src/ belongs to ("engine/ui/button.h" -> "engine/ui").
function(layer_of relative out)
  foreach(layer IN LISTS layers)
    if(relative MATCHES "^${layer}/")
      set(${out} "${layer}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
  "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp"
  "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")

get_filename_component(src_root "${ROOT}/src" ABSOLUTE)
string(LENGTH "${src_root}/" src_root_length)
set(violations 0)
foreach(source IN LISTS sources)
  set(from "")
  if(source MATCHES "^src/(.*)$")
    layer_of("${CMAKE_MATCH_1}" from)
  elseif(source MATCHES "^(tools|bench)/")
    set(from "${CMAKE_MATCH_1}")
  endif()
  if(from STREQUAL "")
    message(SEND_ERROR "${source}: in no folder of the layout")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  get_filename_component(folder "${ROOT}/${source}" DIRECTORY)
  file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    # From src/ first, as the compiler's include path has it; then beside the including file.
    set(resolved "")
    if(EXISTS "${ROOT}/src/${header}")
      get_filename_component(resolved "${ROOT}/src/${header}" ABSOLUTE)
    elseif(EXISTS "${folder}/${header}")
      get_filename_component(resolved "${folder}/${header}" ABSOLUTE)
    endif()
    string(FIND "${resolved}" "${src_root}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    string(SUBSTRING "${resolved}" ${src_root_length} -1 relative)
    layer_of("${relative}" to)
    if(to STREQUAL from OR to IN_LIST allowed_${from})
      continue()
    endif()
    message(SEND_ERROR "${source}: includes \"${header}\" (${to}), which ${from} may not include")
    math(EXPR violations "${violations} + 1")
  endforeach()
endforeach()

list(LENGTH sources checked)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the folder graph in ${checked} files")
endif()
message(STATUS "includes of ${checked} files follow the folder graph")
