#pragma once
// Frame clocks. Game time runs at `timeScale`; real time does not. Fixed steps happen in
// game time, so a time scale of 0 stops them too.
#include <cstdint>

namespace engine {

struct Time {
  double gameTime = 0;        // game seconds since start
  double frameDelta = 0;      // game seconds of this frame (the fixed step inside one)
  double realFrameDelta = 0;  // real seconds of this frame
  double realTime = 0;        // real seconds since start
  double timeScale = 1;
  double fixedStep = 0.02;
  double fixedStepTime = 0;   // game time of the fixed step that ran last
  double maxFrameDelta = 1.0 / 3;  // a long stall does not become a burst of fixed steps
  uint64_t frameNumber = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
