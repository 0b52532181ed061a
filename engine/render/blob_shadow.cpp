#include "engine/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kShadowOpacity = 0.42f;
constexpr float kShadowFadeHeight = 1.6f;  // objects this far above the floor cast no blob
constexpr float kShadowSpread = 0.62f;     // blob half axis per unit of the object's size
}  // namespace

glm::vec3 lightDirection(const Lighting& light) {
  return glm::length(light.direction) > 0.0f ? glm::normalize(light.direction) : glm::vec3(0.0f, -1.0f, 0.0f);
}

std::optional<BlobShadow> blobShadow(const MeshDraw& draw, glm::vec3 light) {
  if (!draw.castsShadow || draw.kind == MeshKind::Plane || draw.colour.w <= 0.0f) return std::nullopt;
  const glm::mat4& m = draw.model;
  const glm::vec3 centre{m[3]};
  const float floor = draw.shadowFloor, height = centre.y - floor;
  const float lowest = height - 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y));
  const float opacity = kShadowOpacity * std::clamp(1.0f - lowest / kShadowFadeHeight, 0.0f, 1.0f) * draw.colour.w;
  if (opacity < 0.01f || lowest < -0.05f) return std::nullopt;
  const glm::vec2 a = glm::vec2(m[0].x, m[0].z) * kShadowSpread, b = glm::vec2(m[2].x, m[2].z) * kShadowSpread;
  const float grow = 1.0f + lowest * 0.6f;  // higher objects throw wider, fainter blobs
  // Slid the way the light travels (away from where it comes from), as far as the object's
  // middle would throw it.
  const glm::vec2 slide = glm::vec2(light.x, light.z) / std::max(-light.y, 0.2f) * height * 0.6f;
  return BlobShadow{{centre.x + slide.x, floor + 0.004f, centre.z + slide.y}, opacity, a * grow, b * grow};
}

}  // namespace engine
