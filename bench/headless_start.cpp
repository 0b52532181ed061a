// Cost of a headless start: an engine with an empty scene, run to its first frame, then
// quit. Prints the wall time of that sequence; peak memory is read from outside:
//   /usr/bin/time -v build/release/bench_headless_start
// Goal: under 10 ms and 10 MB.
#include <chrono>
#include <cstdio>

#include "engine/engine.h"
#include "engine/platform.h"

int main() {
  const auto begin = std::chrono::steady_clock::now();
  {
    engine::Engine engine;
    engine.step(1.0 / 60);
    engine.service<engine::Application>().quit();
  }
  const auto end = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
  std::printf("headless start to first frame and quit: %.3f ms\n", ms);
  return 0;
}
