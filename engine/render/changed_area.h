#pragma once
// Where on the target one frame's picture differs from the one before, so that a renderer
// keeping the last picture redraws only that part: the union of the screen bounds of every
// thing that moved, came or went, as it was and as it is.
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace engine {

// Target pixels, origin at the bottom-left; `to` is one past the last.
struct PixelBox {
  glm::ivec2 from{0}, to{0};
  bool empty() const { return to.x <= from.x || to.y <= from.y; }
  int area() const { return empty() ? 0 : (to.x - from.x) * (to.y - from.y); }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Empty box: the same picture. None: the whole target, when the view, the light or the number
// of things changed, or a change cannot be bounded (a text, a thing crossing the eye's plane, a
// label's text, whose picture may move other labels').
std::optional<PixelBox> changedArea(const DrawList& before, const DrawList& after, glm::ivec2 target);

}  // namespace engine
