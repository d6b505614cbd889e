# The browser build (emscripten): the libraries come from scripts/web/build_deps.sh's prefix,
# built from Debian's sources; nothing is taken from emscripten's ports, which download.
set(DECANT_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
  "Install prefix of the web build's libraries (scripts/web/build_deps.sh)")
if(NOT EXISTS ${DECANT_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in ${DECANT_WEB_PREFIX}: run scripts/web/build_deps.sh (make web does)")
endif()
list(APPEND CMAKE_PREFIX_PATH ${DECANT_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${DECANT_WEB_PREFIX})
# emscripten's sysroot carries a package file of its own SDL port, which would download it.
foreach(package SDL2 SDL2_ttf SDL2_mixer SDL2_image)
  set(${package}_DIR ${DECANT_WEB_PREFIX}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()

# SDL_image reads and writes PNG through its built-in stb code, yet its package file still asks
# for libpng: an empty target answers it.
add_library(PNG::PNG INTERFACE IMPORTED)

# HarfBuzz's package names Threads::Threads; without -pthread it is nothing to link.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()

# Exceptions carry asset errors to the one place that reports them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Dear ImGui, compiled from the sources the prefix holds (the debug console).
set(imgui_dir ${DECANT_WEB_PREFIX}/share/imgui)
if(EXISTS ${imgui_dir}/imgui.cpp)
  add_library(decant_web_imgui STATIC ${imgui_dir}/imgui.cpp ${imgui_dir}/imgui_draw.cpp
    ${imgui_dir}/imgui_tables.cpp ${imgui_dir}/imgui_widgets.cpp)
  target_include_directories(decant_web_imgui PUBLIC ${imgui_dir})
  add_library(PkgConfig::IMGUI ALIAS decant_web_imgui)
  set(IMGUI_BACKENDS_DIR ${imgui_dir}/backends CACHE PATH "Dear ImGui's backend sources")
endif()

# What every page load needs: the whole asset folder packed beside the program, threads off,
# memory that grows, IndexedDB for the data folder, and the SDL pieces emscripten's own SDL port
# would have pulled in.
set(DECANT_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576 -lidbfs.js
  # Names with "$" would meet a shell on the way: they come from a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/link/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\",\"FS\"]" -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_decant_state_json\",\"_decant_widget_point\",\"_decant_bottle_point\",\"_decant_start_level\",\"_decant_persistent_folder_ready\",\"_decant_flush_again\",\"_decant_page_visible\"]")

# The libraries are static only; their packages name the targets with "-static".
function(decant_web_static_aliases)
  foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
  endforeach()
endfunction()
