/*
 * Maps each SDL event to at most one platform event, with pointer positions in drawable pixels
 * counted from the bottom-left. A press claims the tracker's shared state, the mouse flag or the
 * finger's id, and only that pointer's moves and release then pass. The release clears the claim,
 * so events must be fed in the order they came.
 */
#include "engine/backends/desktop/sdl_events.h"

namespace engine {
namespace {

// Scales window points to pixels and flips y: with an 800x600 window over 1600x1200 pixels, (100,
// 50) becomes (200, 1100). The floor of 1 avoids dividing by zero for an empty window.
glm::vec2 fromWindow(int x, int y, const SurfaceSize& size) {
  const glm::vec2 scale = glm::vec2(size.drawable) / glm::vec2(glm::max(size.window, glm::ivec2(1)));
  return {static_cast<float>(x) * scale.x, static_cast<float>(size.drawable.y) - static_cast<float>(y) * scale.y};
}

// SDL gives touches as fractions of the window, so no window size is needed: (0.25, 0.25) on
// 1600x1200 becomes (400, 900).
glm::vec2 fromTouch(float x, float y, const SurfaceSize& size) {
  return {x * static_cast<float>(size.drawable.x), (1.0f - y) * static_cast<float>(size.drawable.y)};
}

PlatformEvent pointer(PointerPhase phase, glm::vec2 position) { return PointerEvent{phase, position}; }

}  // namespace

std::optional<PlatformEvent> PointerTracker::translate(const SDL_Event& event, const SurfaceSize& size) {
  switch (event.type) {
    case SDL_QUIT:
      return QuitEvent{};
    case SDL_WINDOWEVENT:
      // Takes the pixel size from the caller, since the event itself carries window points.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return ResizeEvent{size.drawable.x, size.drawable.y};
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) return SleepEvent{true};
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) return SleepEvent{false};
      return std::nullopt;
    // A phone's system sends the app to the background and back.
    case SDL_APP_WILLENTERBACKGROUND:
      return SleepEvent{true};
    case SDL_APP_DIDENTERFOREGROUND:
      return SleepEvent{false};
    case SDL_KEYDOWN:
      // A held key counts once.
      if (event.key.repeat != 0) return std::nullopt;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) return KeyEvent{Key::Back};
      if (event.key.keysym.sym == SDLK_F9) return KeyEvent{Key::ToggleCovered};
      return std::nullopt;

    // SDL also reports touches as mouse events with the touch id; the finger events count instead.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_ || mouseDown_)
        return std::nullopt;
      mouseDown_ = true;
      return pointer(PointerPhase::Down, fromWindow(event.button.x, event.button.y, size));
    case SDL_MOUSEMOTION:
      // Hovering without a press yields nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
      return pointer(PointerPhase::Move, fromWindow(event.motion.x, event.motion.y, size));
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        return std::nullopt;
      mouseDown_ = false;
      return pointer(PointerPhase::Up, fromWindow(event.button.x, event.button.y, size));

    case SDL_FINGERDOWN:
      if (finger_ || mouseDown_) return std::nullopt;
      finger_ = event.tfinger.fingerId;
      return pointer(PointerPhase::Down, fromTouch(event.tfinger.x, event.tfinger.y, size));
    case SDL_FINGERMOTION:
      if (!finger_ || *finger_ != event.tfinger.fingerId) return std::nullopt;
      return pointer(PointerPhase::Move, fromTouch(event.tfinger.x, event.tfinger.y, size));
    case SDL_FINGERUP:
      // Another finger's release leaves the claim alone. A finger ignored when it landed stays
      // ignored until it is lifted and pressed again.
      if (!finger_ || *finger_ != event.tfinger.fingerId) return std::nullopt;
      finger_.reset();
      return pointer(PointerPhase::Up, fromTouch(event.tfinger.x, event.tfinger.y, size));
    default:
      return std::nullopt;
  }
}

}  // namespace engine
