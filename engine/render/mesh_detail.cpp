#include "engine/render/mesh_detail.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The radius of the curve a detail cuts, in world units; 0 when the shape has none.
float curveRadius(const MeshDraw& draw, glm::vec3 scale) {
  switch (draw.kind) {
    case MeshKind::RoundedBox:
      return std::clamp(draw.roundness, 0.0f, 0.5f * std::min({scale.x, scale.y, scale.z}));
    case MeshKind::Cylinder:
    case MeshKind::Cone:
      return 0.5f * std::max(scale.x, scale.z);
    case MeshKind::Sphere:
      return 0.5f * std::max({scale.x, scale.y, scale.z});
    case MeshKind::Box:
    case MeshKind::Plane:
      return 0.0f;
  }
  return 0.0f;
}

}  // namespace

MeshDetail detailFor(const MeshDraw& draw, const CameraView& camera, int targetHeight) {
  const glm::mat4& m = draw.model;
  const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
  const float radius = curveRadius(draw, scale);
  if (radius <= 0.0f) return MeshDetail::Full;  // nothing to cut coarser: one batch for every such mesh
  float pixelsPerUnit = std::abs(camera.projection[1][1]) * 0.5f * static_cast<float>(std::max(targetHeight, 1));
  if (camera.projection[2][3] != 0.0f) {  // perspective: sizes shrink with the depth
    const float depth = std::abs((camera.view * glm::vec4(glm::vec3(m[3]), 1.0f)).z);
    const float nearest = depth - 0.5f * glm::length(scale);
    if (nearest <= 1e-3f) return MeshDetail::Full;
    pixelsPerUnit /= nearest;
  }
  const float radiusPixels = radius * pixelsPerUnit;
  for (int d = kMeshDetailCount - 1; d > 0; --d) {
    const auto detail = static_cast<MeshDetail>(d);
    if (detailError(draw.kind, detail) * radiusPixels <= kDetailTolerancePixels) return detail;
  }
  return MeshDetail::Full;
}

}  // namespace engine
