// The game's entry point: picks the backend and runs the main loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  bool headless = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  engine::Engine engine;
  if (headless) std::printf("No display: running headless on the virtual clock.\n");
  engine.advance(1.0);
  std::printf("Ran %llu frames, %.2f s of game time.\n",
              static_cast<unsigned long long>(engine.time().frameCount), engine.time().time);
  return 0;
}
