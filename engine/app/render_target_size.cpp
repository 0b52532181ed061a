#include "engine/app/render_target_size.h"

namespace engine {

glm::vec2 windowToTarget(glm::vec2 windowPx, glm::ivec2 window, glm::ivec2 target) {
  // An empty window or target (minimised) maps nothing anywhere sensible: keep the point.
  if (window.x <= 0 || window.y <= 0 || target.x <= 0 || target.y <= 0) return windowPx;
  return windowPx * glm::vec2(target) / glm::vec2(window);
}

void RenderTargetSize::request(glm::ivec2 size) { requested_ = size == window_ ? glm::ivec2(0) : size; }

}  // namespace engine
