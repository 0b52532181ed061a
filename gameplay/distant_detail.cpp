#include "gameplay/distant_detail.h"

#include <cmath>

#include "engine/camera/camera.h"

void DistantDetail::onFrame() {
  const engine::Camera* camera = engine::Camera::primary();
  if (!camera || !detail) return;
  const engine::Vec3 eye = camera->transform().position(), at = transform().position();
  const float away = eye.z - at.z;  // the aisle lies towards +z
  const float seen = away * std::tan(glm::radians(camera->viewAngle) * 0.5f) * camera->aspect();
  const bool shown = away > 0.f && std::abs(eye.x - at.x) <= seen + halfWidth;
  if (detail->activeFlag() != shown) detail->setActive(shown);
}

void DistantDetail::visitRefs(engine::RefVisitor& visit) { visit(detail); }
