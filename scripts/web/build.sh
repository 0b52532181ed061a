#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site (page, program, data): installs
# the toolchain when it is missing, builds SDL2 and Bullet from their Debian sources once
# (cached in build/web-deps), then the game. Reports on standard error; prints the site folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
{
  scripts/deps.sh emscripten binaryen nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core dpkg-dev
  export NODE_PATH=/usr/share/nodejs  # the Debian emscripten's optimiser needs acorn from here
  scripts/web/sources.sh build/web-deps/src
  scripts/web/libs.sh build/web-deps
  # Optimised for size, across the whole program: the code is most of what a phone downloads
  # before the first screen, and the frames spend their time in drawing, not in this code.
  flags="-Oz -flto -DNDEBUG"
  if ! grep -qxF "CMAKE_CXX_FLAGS_RELEASE:STRING=$flags" build/web/CMakeCache.txt 2>/dev/null; then
    emcmake cmake -S web -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$flags" -DCMAKE_C_FLAGS_RELEASE="$flags" -DWEB_DEPS="$root/build/web-deps" >/dev/null
  fi
  ninja -C build/web -j"${WEB_JOBS:-4}"
} >&2
echo "$root/build/web/site"
