#!/usr/bin/env bash
# Builds SDL2 and Bullet for the browser from their Debian sources into DEPS (DEPS/src holds
# the sources, see sources.sh): static libraries and headers under DEPS/sdl2 and DEPS/bullet.
# A library that is already there is not built again.
set -euo pipefail
exec >&2
deps=$(realpath "$1")
jobs=${WEB_JOBS:-4}
src=$deps/src
export NODE_PATH=/usr/share/nodejs  # the Debian emscripten's tools need acorn from here

if [ ! -f "$deps/bullet/lib/libBulletDynamics.a" ]; then
  echo "Building Bullet for the browser"
  emcmake cmake -S "$src/bullet" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DCMAKE_INSTALL_PREFIX="$deps/bullet" >/dev/null
  ninja -C "$deps/bullet-build" -j"$jobs" LinearMath BulletCollision BulletDynamics >/dev/null
  mkdir -p "$deps/bullet/lib" "$deps/bullet/include"
  (cd "$src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$deps/bullet/include/" \;)
  find "$deps/bullet-build" -name 'lib*.a' -exec cp {} "$deps/bullet/lib/" \;
fi

if [ ! -f "$deps/sdl2/lib/libSDL2.a" ]; then
  # SDL's own configure makes hundreds of serial checks; its stock emscripten config header
  # already says what the browser has, so the platform's sources are compiled directly.
  echo "Building SDL2 for the browser"
  s=$src/sdl2/src
  files=("$s"/*.c "$s"/atomic/*.c "$s"/audio/*.c "$s"/audio/emscripten/*.c "$s"/audio/dummy/*.c "$s"/audio/disk/*.c
         "$s"/cpuinfo/*.c "$s"/events/*.c "$s"/file/*.c "$s"/filesystem/emscripten/*.c
         "$s"/haptic/*.c "$s"/haptic/dummy/*.c "$s"/joystick/*.c "$s"/joystick/emscripten/*.c
         "$s"/joystick/virtual/*.c "$s"/hidapi/*.c "$s"/libm/*.c "$s"/loadso/dlopen/*.c
         "$s"/locale/*.c "$s"/locale/emscripten/*.c "$s"/misc/*.c "$s"/misc/emscripten/*.c
         "$s"/power/*.c "$s"/power/emscripten/*.c "$s"/render/*.c "$s"/render/software/*.c
         "$s"/render/opengles2/*.c "$s"/sensor/*.c "$s"/sensor/dummy/*.c "$s"/stdlib/*.c
         "$s"/thread/*.c "$s"/thread/generic/*.c "$s"/timer/*.c "$s"/timer/unix/*.c
         "$s"/video/*.c "$s"/video/emscripten/*.c "$s"/video/yuv2rgb/*.c "$s"/video/dummy/*.c)
  obj=$deps/sdl2-build
  rm -rf "$obj" && mkdir -p "$obj" "$deps/sdl2/lib" "$deps/sdl2/include"
  # The headers as the game sees them, with the browser's config in place of the generic one.
  cp "$src/sdl2/include/"*.h "$deps/sdl2/include/"
  cp "$src/sdl2/include/SDL_config_emscripten.h" "$deps/sdl2/include/SDL_config.h"
  printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    'o="$1/$(echo "$2" | sed "s|.*/src/||; s|/|_|g").o"; emcc -O2 -DSDL_STATIC_LIB -I"$4" \
       -idirafter "$3/src/video/khronos" -Wno-everything -c "$2" -o "$o"' _ "$obj" {} "$src/sdl2" "$deps/sdl2/include"
  emar rcs "$deps/sdl2/lib/libSDL2.a" "$obj"/*.o
fi
