#pragma once
// Turning SDL's events into the platform's own. Kept apart from the window so it can be tested
// with made-up events and no display.
#include <optional>

#include <SDL.h>

#include "engine/input/platform_events.h"

namespace engine {

struct SurfaceSize {
  glm::ivec2 window{1};    // SDL's coordinates (points on high-DPI screens)
  glm::ivec2 drawable{1};  // pixels
};

// One pointer at a time: the mouse or the first finger down, whichever came first.
class PointerTracker {
 public:
  std::optional<PlatformEvent> translate(const SDL_Event& event, const SurfaceSize& size);

 private:
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> finger_;
};

}  // namespace engine
