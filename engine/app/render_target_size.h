#pragma once
// The size the game draws at, apart from the window's. A resolution request sets the render
// target's size and the frame is stretched over the window; without one the target is the
// window's drawable. A request holds until the next one, through window resizes (they change
// only the window); a request for the window's own size ends it, so the target follows the
// window again.
#include <glm/glm.hpp>

namespace engine {

// A point in window pixels to the same point of a target stretched over the whole window
// (both origin bottom-left, y up). Each axis scales on its own: a target of another shape is
// stretched, not letterboxed.
glm::vec2 windowToTarget(glm::vec2 windowPx, glm::ivec2 window, glm::ivec2 target);

class RenderTargetSize {
 public:
  explicit RenderTargetSize(glm::ivec2 window) : window_(window) {}

  void request(glm::ivec2 size);
  void resizeWindow(glm::ivec2 window) { window_ = window; }

  glm::ivec2 window() const { return window_; }
  glm::ivec2 target() const { return requested() ? requested_ : window_; }
  bool requested() const { return requested_.x > 0 && requested_.y > 0; }

 private:
  glm::ivec2 window_;
  glm::ivec2 requested_{0};  // {0, 0}: none
};

}  // namespace engine
