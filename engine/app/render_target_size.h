#pragma once
// The size the game draws at, apart from the window's. A resolution request sets the render
// target's size and the frame is stretched over the window; without one the target is the
// window's drawable, or, in a window wider than tall, a portrait frame of the window's full
// height centred in it (the game is laid out for a phone held upright: its controls keep their
// size, the sides are left to the renderer to dress). A request holds until the next one,
// through window resizes (they change only the window); a request for the window's own size
// ends it, so the target follows the window again.
#include <glm/glm.hpp>

namespace engine {

// Where the target is shown in the window, in window pixels (origin bottom-left).
struct WindowFrame {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};

  bool operator==(const WindowFrame&) const = default;
};

// A point in window pixels to the same point of a target stretched over the frame (both origin
// bottom-left, y up). Each axis scales on its own: a target of another shape is stretched, not
// letterboxed.
glm::vec2 windowToTarget(glm::vec2 windowPx, WindowFrame frame, glm::ivec2 target);

class RenderTargetSize {
 public:
  // Width over height of the upright frame a wide window shows: a phone's 9 by 16.
  static constexpr int kUprightWide = 9;
  static constexpr int kUprightTall = 16;

  explicit RenderTargetSize(glm::ivec2 window) : window_(window) {}

  void request(glm::ivec2 size);
  void resizeWindow(glm::ivec2 window) { window_ = window; }

  glm::ivec2 window() const { return window_; }
  glm::ivec2 target() const;
  WindowFrame frame() const;
  bool requested() const { return requested_.x > 0 && requested_.y > 0; }

 private:
  glm::ivec2 window_;
  glm::ivec2 requested_{0};  // {0, 0}: none
};

}  // namespace engine
