#pragma once
// Frame clocks. Game time runs at `timeScale`; real time does not. Fixed steps happen in
// game time, so a time scale of 0 stops them too.
#include <cstdint>

namespace engine {

struct Time {
  double time = 0;               // game seconds since start
  double deltaTime = 0;          // game seconds of this frame (the fixed step inside one)
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double realtimeSinceStartup = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3;  // a long stall does not become a burst of fixed steps
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
