#pragma once
// Where on the target one frame's picture differs from the one before, so that a renderer
// keeping the last picture redraws only that part: the screen bounds of every thing that
// changed, as it was and as it is.
#include <cstddef>
#include <optional>
#include <vector>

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

// A few boxes apart are cheaper to draw again than the one around them all: things moving in
// different corners leave the middle standing.
inline constexpr std::size_t kMaxChangedBoxes = 4;

// Up to kMaxChangedBoxes boxes, none overlapping another; none at all: the same picture. None
// (nullopt): the whole target, when the view, the light or the number of things changed, or a
// change cannot be bounded (a text, a thing crossing the eye's plane, a label's text, whose
// picture may move other labels').
std::optional<std::vector<PixelBox>> changedArea(const DrawList& before, const DrawList& after, glm::ivec2 target);

int area(const std::vector<PixelBox>& boxes);  // pixels in all

// Whether a plain opaque UI picture covers all of `box`, so that no scene shows there: the
// scene need not be drawn again within it, the UI over it paints every pixel.
bool hiddenByUi(const DrawList& list, const PixelBox& box);

// What of a frame can show within some boxes of its target: a thing drawn again there only
// when its bounds (those changedArea reckons with) meet one of them; the rest, clipped away
// anyway, need not go through the rasteriser at all.
class PartFilter {
 public:
  PartFilter(const DrawList& list, glm::ivec2 target, std::vector<PixelBox> boxes);

  bool reaches(const MeshDraw& draw) const;       // with its floor blob
  bool reaches(glm::vec2 low, glm::vec2 high) const;  // target pixels, origin at the bottom-left

 private:
  bool meets(const PixelBox& box) const;

  glm::mat4 viewProjection_;
  glm::vec3 light_;
  glm::ivec2 target_;
  std::vector<PixelBox> boxes_;
};

}  // namespace engine
