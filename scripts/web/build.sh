#!/usr/bin/env bash
# `make web`: the browser build of the whole game into build-web/dist/: the page, its script,
# service worker, manifest and icons, and the game's files under versioned names, each with a
# gzip copy (scripts/web/package_site.py). Installs what it needs from Debian's archive, builds the libraries
# once (build-web/deps, reused), then the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
OUT=$ROOT/build-web
JOBS=${JOBS:-$(nproc)}

mkdir -p "$OUT"
need=()
for pkg in emscripten python3-fonttools ninja-build cmake fonts-wqy-microhei fonts-font-awesome zopfli; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "web: installing ${need[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  # Quiet unless it fails: apt's progress and debconf's notes mean nothing to a newcomer here.
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" \
       >"$OUT/apt.log" 2>&1; then
    cat "$OUT/apt.log"; echo "web: apt could not install ${need[*]}" >&2; exit 1
  fi
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_NODE_JS_ARGS=${EM_NODE_JS_ARGS:---no-experimental-fetch}

DEPS=${DECANT_WEB_DEPS:-$OUT/deps}
DECANT_WEB_DEPS=$DEPS JOBS=$JOBS bash scripts/web/build_deps.sh

mkdir -p "$OUT"
emcmake cmake -S . -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DDECANT_WEB_PREFIX="$DEPS/prefix" >"$OUT/game-configure.log" 2>&1 ||
  { tail -n 30 "$OUT/game-configure.log"; exit 1; }
cmake --build "$OUT/game" -j "$JOBS" --target decant decant_write_icon
# The page's icons, drawn by the game's own icon code (node runs the tool built above).
mkdir -p "$OUT/icons"
for icon in 192:icon-192.png 512:icon-512.png 180:icon-180.png 48:favicon.png; do
  node --no-experimental-fetch "$OUT/game/src/app/decant_write_icon.js" "${icon%%:*}" "$OUT/icons/${icon#*:}"
done
python3 scripts/web/package_site.py "$OUT/game/dist" "$ROOT/web" "$OUT/icons" "$OUT/dist"
