#!/usr/bin/env bash
# Builds the static libraries the web build links, for emscripten, from Debian's own source
# packages, into build-web/deps (a second run reuses what is there). Needs only the Debian
# archive: emscripten's ports download from elsewhere and are not used.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
DEPS=${DECANT_WEB_DEPS:-$ROOT/build-web/deps}
SRC=$DEPS/src
PREFIX=$DEPS/prefix
JOBS=${JOBS:-$(nproc)}
mkdir -p "$SRC" "$PREFIX"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emscripten 3.1.6 runs its node tools with fetch off (node 18 and later).
export EM_NODE_JS_ARGS=${EM_NODE_JS_ARGS:---no-experimental-fetch}

log() { printf 'web deps: %s\n' "$*"; }

# ----- sources -----
fetch_sources() {
  local lists=$DEPS/apt-lists sources=$DEPS/sources.list
  mkdir -p "$lists/partial"
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src http://deb.debian.org/debian $suite main" > "$sources"
  local opts=(-o Dir::Etc::SourceList="$sources" -o Dir::Etc::SourceParts=/dev/null
              -o Dir::State::Lists="$lists")
  # As root, apt downloads as its own _apt user, which cannot write into this folder, and warns
  # about it for every file; the download as root is what happens anyway, so it is asked for.
  [ "$(id -u)" -ne 0 ] || opts+=(-o APT::Sandbox::User=root)
  if [ ! -e "$lists/.updated" ]; then
    apt-get "${opts[@]}" update -qq
    touch "$lists/.updated"
  fi
  (cd "$SRC" && for pkg in "$@"; do
     if ! ls -d "$SRC/$pkg"-*/ >/dev/null 2>&1; then
       log "fetching $pkg"
       apt-get "${opts[@]}" source -qq "$pkg" >/dev/null
     fi
   done)
}

srcdir() { ls -d "$SRC/$1"-*/ | head -n1; }
done_stamp() { [ -e "$PREFIX/.done-$1" ]; }
mark_done() { touch "$PREFIX/.done-$1"; }

cmake_dep() {  # name source-dir cmake-args...
  local name=$1 dir=$2; shift 2
  # The stamp carries the options: a cache built with others builds that library again.
  local stamp
  stamp=$name-$(printf '%s\n' MinSizeRel "$@" | md5sum | cut -c1-8)
  done_stamp "$stamp" && return 0
  log "building $name"
  rm -rf "$DEPS/build/$name"
  # Built for size: every byte of them is downloaded at every first visit.
  emcmake cmake -S "$dir" -B "$DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$DEPS/$name.log" 2>&1
  cmake --build "$DEPS/build/$name" -j "$JOBS" >>"$DEPS/$name.log" 2>&1
  cmake --install "$DEPS/build/$name" >>"$DEPS/$name.log" 2>&1
  mark_done "$stamp"
}

fetch_sources libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image fmtlib \
  nlohmann-json3 cli11 imgui

cmake_dep sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_dep freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# No HarfBuzz: none of the game's languages needs shaping beyond FreeType's kerning, and it was
# a quarter of the download.
cmake_dep sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
cmake_dep sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
cmake_dep sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
cmake_dep fmt "$(srcdir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_dep nlohmann_json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_dep cli11 "$(srcdir cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF \
  -DCLI11_BUILD_DOCS=OFF -DCLI11_PRECOMPILED=OFF

# Dear ImGui ships as sources: the game's CMake compiles them (cmake/DecantWeb.cmake).
if ! done_stamp imgui; then
  dir=$(srcdir imgui)
  mkdir -p "$PREFIX/share/imgui/backends"
  cp "$dir"/imgui*.cpp "$dir"/imgui*.h "$dir"/imconfig.h "$dir"/imstb_*.h "$PREFIX/share/imgui/"
  cp "$dir"/backends/imgui_impl_sdl* "$PREFIX/share/imgui/backends/"
  mark_done imgui
fi

log "ready in $PREFIX"
