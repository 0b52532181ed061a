#include "gameplay/distant_detail.h"

#include <cmath>

#include "engine/camera/camera.h"

void DistantDetail::onFrame() {
  const engine::Camera* camera = engine::Camera::primary();
  if (!camera || !detail) return;
  const engine::Vec3 eye = camera->transform().position(), at = transform().position();
  const bool near = std::abs(eye.x - at.x) <= reach && eye.z > at.z;  // before it, in the aisle
  if (detail->activeFlag() != near) detail->setActive(near);
}

void DistantDetail::visitRefs(engine::RefVisitor& visit) { visit(detail); }
