#!/usr/bin/env bash
# Installs what the browser build and its test need from Debian's archive when any of it is
# missing: emscripten and the font tools for the build, chromium and node's npm for the test.
# Fails with a clear line when apt cannot install them (no network, no rights).
set -euo pipefail
need=()
# Tools count when their command is there, whoever installed it (node and npm often do not come
# from Debian); the rest are Debian packages.
for tool in emcc:emscripten chromium:chromium node:nodejs npm:npm zopfli:zopfli ninja:ninja-build \
            cmake:cmake; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
for pkg in python3-fonttools fonts-wqy-microhei fonts-font-awesome; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0
echo "web toolchain: installing ${need[*]}"
sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
         "${need[@]}" >/dev/null; }; then
  echo "web toolchain: apt could not install ${need[*]}; the browser test cannot run" >&2
  exit 1
fi
