/*
 * Works out the drawn size and its place in the window afresh from the stored window and request,
 * so a resize leaves nothing stale.
 */
#include "engine/app/render_target_size.h"

#include <algorithm>

namespace engine {

glm::vec2 windowToTarget(glm::vec2 windowPx, WindowFrame frame, glm::ivec2 target) {
  // An empty frame or target (minimised) maps nothing anywhere sensible: keep the point.
  if (frame.size.x <= 0 || frame.size.y <= 0 || target.x <= 0 || target.y <= 0) return windowPx;
  return (windowPx - glm::vec2(frame.origin)) * glm::vec2(target) / glm::vec2(frame.size);
}

namespace {

bool wide(glm::ivec2 window) { return window.x > window.y && window.y > 0; }

}  // namespace

glm::ivec2 RenderTargetSize::target() const {
  if (requested()) return requested_;
  if (!wide(window_)) return window_;
  // Integer division rounds down: 1920x1080 gives 607x1080. A height of 1 would give width 0,
  // hence the minimum.
  return {std::max(1, window_.y * kUprightWide / kUprightTall), window_.y};
}

WindowFrame RenderTargetSize::frame() const {
  if (requested() || !wide(window_)) return {{0, 0}, window_};
  const glm::ivec2 upright = target();
  return {{(window_.x - upright.x) / 2, 0}, upright};
}

// Compares with the current window only; a later resize to the requested size leaves the request
// standing.
void RenderTargetSize::request(glm::ivec2 size) { requested_ = size == window_ ? glm::ivec2(0) : size; }

}  // namespace engine
