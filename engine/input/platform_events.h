#pragma once
// What a platform tells the game, free of any windowing library's types.
#include <variant>

#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One pointer only (the first finger, or the mouse); position in drawable pixels, origin at the
// bottom-left, y up, like screen rectangles in the draw list.
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.0f};
};

enum class Key {
  Back,           // Escape on a keyboard, the system back button on a phone
  ToggleCovered,  // debug: pretend the app was covered by another (pauses game time)
};

struct KeyEvent {
  Key key = Key::Back;
};

// The drawable's new size in pixels.
struct ResizeEvent {
  int width = 0;
  int height = 0;
};

struct QuitEvent {};

// The player left (the window minimised, the app sent to the background) or came back.
struct SleepEvent {
  bool asleep = true;
};

using PlatformEvent = std::variant<PointerEvent, KeyEvent, ResizeEvent, QuitEvent, SleepEvent>;

}  // namespace engine
