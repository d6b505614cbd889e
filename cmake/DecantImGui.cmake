# Dear ImGui from the Debian package: the library itself is prebuilt (pkg-config "imgui"), but the
# package ships the SDL platform and SDL_Renderer backends only as sources, so they are compiled
# here into one small library. The debug console is their only user.
# The web build brings its own copy (IMGUI_BACKENDS_DIR, set by DecantWeb.cmake).
if(IMGUI_BACKENDS_DIR)
  set(decant_imgui_backends_default ${IMGUI_BACKENDS_DIR})
else()
  set(decant_imgui_backends_default /usr/share/doc/libimgui-dev/examples/backends)
endif()
set(DECANT_IMGUI_BACKENDS ${decant_imgui_backends_default} CACHE PATH
  "Folder of the Dear ImGui backend sources (imgui_impl_sdl.cpp, imgui_impl_sdlrenderer.cpp)")
set(decant_imgui_sources
  ${DECANT_IMGUI_BACKENDS}/imgui_impl_sdl.cpp
  ${DECANT_IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp)
foreach(source ${decant_imgui_sources})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "Dear ImGui backend source ${source} is missing: run scripts/setup.sh "
      "(package libimgui-dev) or set DECANT_IMGUI_BACKENDS")
  endif()
endforeach()
find_path(DECANT_IMGUI_BACKEND_HEADERS imgui_impl_sdlrenderer.h
  PATHS ${DECANT_IMGUI_BACKENDS} /usr/include/imgui/backends NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT DECANT_IMGUI_BACKEND_HEADERS)
  message(FATAL_ERROR "Dear ImGui backend headers are missing: run scripts/setup.sh (package libimgui-dev)")
endif()

add_library(decant_imgui STATIC ${decant_imgui_sources})
# Third-party sources: built as shipped, without our warning flags.
target_include_directories(decant_imgui SYSTEM PUBLIC ${DECANT_IMGUI_BACKEND_HEADERS})
target_link_libraries(decant_imgui PUBLIC PkgConfig::IMGUI SDL2::SDL2)
