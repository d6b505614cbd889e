#!/usr/bin/env bash
# Installs what the browser build and its test need from Debian's archive when any of it is
# missing: emscripten and the font tools for the build, chromium and node's npm for the test.
# Fails with a clear line when apt cannot install them (no network, no rights).
set -euo pipefail
need=()
for pkg in emscripten python3-fonttools zopfli ninja-build cmake fonts-wqy-microhei \
           fonts-font-awesome chromium nodejs npm; do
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
