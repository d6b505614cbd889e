#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need. Safe to run again:
# it installs only what is missing and says what that is.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ clang clang-format make openssl
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libimgui-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-font-awesome
  # `make package` and its test: the manual page, the Depends field, the validators, `man`
  help2man dpkg-dev file desktop-file-utils appstream man-db fakeroot
  # `make bench`: the still-window rows under a private X server, peak memory by GNU time
  xvfb time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
