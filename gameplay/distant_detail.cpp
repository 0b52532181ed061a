#include "gameplay/distant_detail.h"

#include "engine/camera/camera.h"

bool DistantDetail::InView(const engine::Mat4& viewProjection, engine::Vec3 low, engine::Vec3 high) {
  // Clip space: inside means -w <= x, y, z <= w. One bit per side a corner lies beyond; a side
  // that every corner lies beyond hides the box.
  unsigned beyondAll = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 p{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
    const glm::vec4 c = viewProjection * glm::vec4(p, 1.f);
    unsigned beyond = 0;
    for (int axis = 0; axis < 3; ++axis) {
      if (c[axis] < -c.w) beyond |= 1u << (2 * axis);
      if (c[axis] > c.w) beyond |= 2u << (2 * axis);
    }
    beyondAll &= beyond;
    if (!beyondAll) return true;
  }
  return false;
}

void DistantDetail::onFrame() {
  const engine::Camera* camera = engine::Camera::primary();
  if (!camera || !detail) return;
  const engine::Vec3 at = transform().position();
  const bool shown = InView(camera->projectionMatrix() * camera->viewMatrix(), at + boundsMin, at + boundsMax);
  if (detail->activeFlag() != shown) detail->setActive(shown);
}

void DistantDetail::visitRefs(engine::RefVisitor& visit) { visit(detail); }
