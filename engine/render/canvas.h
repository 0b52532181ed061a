#pragma once
// Anti-aliased painting of shapes given as signed distance functions, for procedural sprites.
// Coordinates are in the unit square, x right and y down (like image rows); distances in the same units.
#include <functional>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

// Signed distance to a shape's outline: negative inside.
using Shape = std::function<float(glm::vec2)>;
// Colour of a shape at a point (gradients); straight alpha.
using Paint = std::function<Colour(glm::vec2)>;

namespace shapes {
Shape circle(glm::vec2 centre, float radius);
Shape ring(glm::vec2 centre, float radius, float thickness);
Shape box(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0.0f);
Shape capsule(glm::vec2 a, glm::vec2 b, float radius);  // a thick line with round ends
Shape polyline(std::span<const glm::vec2> points, float radius);
Shape polygon(std::span<const glm::vec2> points);  // any simple polygon, convex or not
Shape star(glm::vec2 centre, float outer, float inner, int points);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);  // a without b
Shape intersect(Shape a, Shape b);
Shape grow(Shape a, float by);  // outline moved outwards (rounds corners)
}  // namespace shapes

Paint solid(Colour colour);
Paint verticalGradient(Colour top, Colour bottom, float y0 = 0.0f, float y1 = 1.0f);
Paint radialGradient(glm::vec2 centre, float radius, Colour inner, Colour outer);

Colour rgb(unsigned hex, float alpha = 1.0f);  // 0xRRGGBB

class Canvas {
 public:
  explicit Canvas(int size);

  void fill(const Shape& shape, const Paint& paint);
  void fill(const Shape& shape, Colour colour) { fill(shape, solid(colour)); }
  void stroke(const Shape& shape, float width, Colour colour);
  // A soft drop shadow: the shape blurred by `softness`, moved by `offset`.
  void shadow(const Shape& shape, glm::vec2 offset, float softness, Colour colour);

  const Image& image() const { return image_; }
  Image take() { return std::move(image_); }

 private:
  void blend(const Shape& shape, const Paint& paint, float softness);

  Image image_;
  std::vector<glm::vec4> accum_;  // straight RGBA in float while painting
};

}  // namespace engine
