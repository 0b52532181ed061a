/*
 * Builds shapes as closures from a point to a signed distance, and paints them by evaluating that
 * distance at every pixel centre. Combined shapes nest the closures of their parts. Fill, stroke
 * and shadow share one blending loop and differ in the distance, paint and softness they hand it.
 * Layers stack in call order in a float buffer, from which the 8-bit image is refreshed, so
 * rounding does not build up from layer to layer.
 */
#include "engine/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace shapes {

Shape circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape ring(glm::vec2 centre, float radius, float thickness) {
  // The band lies half on each side of the radius: radius 0.3 and thickness 0.1 cover 0.25 to
  // 0.35.
  return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; };
}

Shape box(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
  return [=](glm::vec2 p) {
    // Measures against a box shrunk by the corner radius, which the final subtraction grows back
    // with round corners, so halfSize is the full extent. The length term counts outside the
    // shrunk box, the min term inside it.
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
  };
}

namespace {
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // Position of the nearest point along the segment, clamped to its ends; a segment of zero length
  // is treated as the point a.
  const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}
}  // namespace

Shape capsule(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) { return segmentDistance(p, a, b) - radius; };
}

Shape polyline(std::span<const glm::vec2> points, float radius) {
  // Copied because a span owns nothing and the returned closure outlives this call.
  std::vector<glm::vec2> pts(points.begin(), points.end());
  return [pts = std::move(pts), radius](glm::vec2 p) {
    float d = 1e9f;
    // Fewer than two points give no segment, so the distance stays huge and nothing is painted.
    for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i - 1], pts[i]));
    return d - radius;
  };
}

Shape polygon(std::span<const glm::vec2> points) {
  std::vector<glm::vec2> pts(points.begin(), points.end());
  return [pts = std::move(pts)](glm::vec2 p) {
    if (pts.size() < 3) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, which includes the closing edge.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      d = std::min(d, segmentDistance(p, pts[j], pts[i]));
      const glm::vec2 a = pts[i], b = pts[j];
      // Each edge crossed to the right of p flips the state, so an odd count means inside. A
      // horizontal edge fails the first test, which keeps the division from meeting zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Shape star(glm::vec2 centre, float outer, float inner, int points) {
  std::vector<glm::vec2> pts;
  const int n = std::max(points, 2) * 2;
  for (int i = 0; i < n; ++i) {
    // Starts straight up, since y grows downwards. Five points give n = 10 and steps of 36
    // degrees, alternating outer and inner radius.
    const float angle = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(n / 2);
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return polygon(pts);
}

Shape unite(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Shape subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside, so max keeps what is in a and not in b.
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Shape intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Shape grow(Shape a, float by) {
  return [a = std::move(a), by](glm::vec2 p) { return a(p) - by; };
}

}  // namespace shapes

Paint solid(Colour colour) {
  return [colour](glm::vec2) { return colour; };
}

Paint verticalGradient(Colour top, Colour bottom, float y0, float y1) {
  return [=](glm::vec2 p) {
    // An empty or reversed range gives the top colour everywhere instead of dividing by zero.
    const float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    return glm::mix(top, bottom, t);
  };
}

Paint radialGradient(glm::vec2 centre, float radius, Colour inner, Colour outer) {
  return [=](glm::vec2 p) {
    const float t = radius > 0.0f ? std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f) : 1.0f;
    return glm::mix(inner, outer, t);
  };
}

Colour rgb(unsigned hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

Canvas::Canvas(int size) : image_(size, size, 4), accum_(image_.pixels.size() / 4, glm::vec4(0.0f)) {}

void Canvas::fill(const Shape& shape, const Paint& paint) { blend(shape, paint, 0.0f); }

void Canvas::stroke(const Shape& shape, float width, Colour colour) {
  blend([&shape, width](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, solid(colour), 0.0f);
}

void Canvas::shadow(const Shape& shape, glm::vec2 offset, float softness, Colour colour) {
  // Sampling at p - offset moves the shape by +offset.
  blend([&shape, offset](glm::vec2 p) { return shape(p - offset); }, solid(colour), softness);
}

// Coverage is taken from the distance in pixels (one pixel of smooth edge), or over `softness`
// units for shadows; the result is composited "over" what is already there.
void Canvas::blend(const Shape& shape, const Paint& paint, float softness) {
  const int size = image_.width;
  if (size <= 0) return;
  const float pixel = 1.0f / static_cast<float>(size);
  const float edge = std::max(softness, pixel);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
      const float d = shape(p);
      // With a crisp edge, the outline itself gets 0.5, and half a pixel inside or outside gives 1
      // or 0. A soft edge fades from -softness to +softness, twice the softness in all.
      const float coverage = softness > 0.0f ? 1.0f - glm::smoothstep(-edge, edge, d)
                                             : std::clamp(0.5f - d / edge, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      const Colour c = paint(p);
      const float a = c.w * coverage;
      glm::vec4& dst = accum_[static_cast<std::size_t>(y * size + x)];
      const float outA = a + dst.w * (1.0f - a);
      // Divided by the new alpha because the buffer holds straight colour: white at 0.5 over an
      // empty pixel stays white with alpha 0.5, not grey.
      const glm::vec3 rgb =
          outA > 0.0f ? (glm::vec3(c) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA : glm::vec3(0.0f);
      dst = glm::vec4(rgb, outA);
      for (int ch = 0; ch < 4; ++ch)
        image_.at(x, y, ch) = static_cast<std::uint8_t>(std::lround(std::clamp(dst[ch], 0.0f, 1.0f) * 255.0f));
    }
  }
}

}  // namespace engine
