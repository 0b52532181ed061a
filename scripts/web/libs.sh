#!/usr/bin/env bash
# Builds SDL2 and Bullet for the browser from their Debian sources into DEPS (DEPS/src holds
# the sources, see sources.sh): static libraries and headers under DEPS/sdl2 and DEPS/bullet.
# A library that is already there, built with the same options, is not built again.
set -euo pipefail
exec >&2
deps=$(realpath "$1")
jobs=${WEB_JOBS:-4}
src=$deps/src
export NODE_PATH=/usr/share/nodejs  # the Debian emscripten's tools need acorn from here
# Both go into the game's whole-program optimisation for size: their code is downloaded before
# the first screen, and what the game never calls is dropped at the link.
flags="-Oz -flto -DNDEBUG"
# A library built with other options (the stamp beside it) is built again.
fresh() { [ -f "$1" ] && [ "$(cat "$1.options" 2>/dev/null)" = "$2" ]; }

bullet_options="$flags"
if ! fresh "$deps/bullet/lib/libBulletDynamics.a" "$bullet_options"; then
  echo "Building Bullet for the browser"
  emcmake cmake -S "$src/bullet" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DCMAKE_INSTALL_PREFIX="$deps/bullet" >/dev/null
  ninja -C "$deps/bullet-build" -j"$jobs" LinearMath BulletCollision BulletDynamics >/dev/null
  mkdir -p "$deps/bullet/lib" "$deps/bullet/include"
  (cd "$src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$deps/bullet/include/" \;)
  find "$deps/bullet-build" -name 'lib*.a' -exec cp {} "$deps/bullet/lib/" \;
  echo "$bullet_options" > "$deps/bullet/lib/libBulletDynamics.a.options"
fi

# The game asks SDL for its window, GL context, events and sound only: the parts it reaches
# through tables all the same (the joystick and sensor start-up, the 2D renderers behind a
# window surface, the test audio drivers, the blitters: web/sdl/no_blitting.c) are left out.
stand_ins=$(realpath "$(dirname "$0")/../../web/sdl")
sdl_options="$flags; window, GL, events and sound only; $(cat "$stand_ins"/*.c | sha256sum | cut -c1-16)"
if ! fresh "$deps/sdl2/lib/libSDL2.a" "$sdl_options"; then
  # SDL's own configure makes hundreds of serial checks; its stock emscripten config header
  # already says what the browser has, so the platform's sources are compiled directly.
  echo "Building SDL2 for the browser"
  s=$src/sdl2/src
  files=("$s"/*.c "$s"/atomic/*.c "$s"/audio/*.c "$s"/audio/emscripten/*.c
         "$s"/cpuinfo/*.c "$s"/events/*.c "$s"/file/*.c "$s"/filesystem/emscripten/*.c
         "$s"/libm/*.c "$s"/loadso/dlopen/*.c "$s"/locale/*.c "$s"/locale/emscripten/*.c
         "$s"/misc/*.c "$s"/misc/emscripten/*.c "$s"/power/*.c "$s"/power/emscripten/*.c "$s"/render/*.c
         "$s"/stdlib/*.c "$s"/thread/*.c "$s"/thread/generic/*.c "$s"/timer/*.c "$s"/timer/unix/*.c
         "$s"/video/*.c "$s"/video/emscripten/*.c "$s"/video/yuv2rgb/*.c)
  files=($(printf '%s\n' "${files[@]}" | grep -v -e '/video/SDL_blit[^/]*\.c$' -e '/video/SDL_RLEaccel\.c$') "$stand_ins"/*.c)
  obj=$deps/sdl2-build
  rm -rf "$obj" && mkdir -p "$obj" "$deps/sdl2/lib" "$deps/sdl2/include"
  # The headers as the game sees them, with the browser's config in place of the generic one.
  cp "$src/sdl2/include/"*.h "$deps/sdl2/include/"
  cp "$src/sdl2/include/SDL_config_emscripten.h" "$deps/sdl2/include/SDL_config.h"
  cat >> "$deps/sdl2/include/SDL_config.h" <<'CONFIG'

/* This game's browser build: window, GL context, events and sound, nothing more. */
#undef SDL_AUDIO_DRIVER_DISK
#undef SDL_AUDIO_DRIVER_DUMMY
#undef SDL_JOYSTICK_EMSCRIPTEN
#undef SDL_SENSOR_DUMMY
#undef SDL_VIDEO_RENDER_OGL_ES2
#define SDL_JOYSTICK_DISABLED 1
#define SDL_SENSOR_DISABLED 1
#define SDL_RENDER_DISABLED 1
CONFIG
  printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    'o="$1/$(echo "$2" | sed "s|.*/src/||; s|.*/web/|web/|; s|/|_|g").o"; emcc $5 -DSDL_STATIC_LIB -I"$4" -I"$3/src" \
       -idirafter "$3/src/video/khronos" -Wno-everything -c "$2" -o "$o"' _ "$obj" {} "$src/sdl2" "$deps/sdl2/include" "$flags"
  rm -f "$deps/sdl2/lib/libSDL2.a"
  emar rcs "$deps/sdl2/lib/libSDL2.a" "$obj"/*.o
  echo "$sdl_options" > "$deps/sdl2/lib/libSDL2.a.options"
fi
