/*
 * Converts between Euler degrees and quaternions, composing yaw * pitch * roll so that roll acts
 * first; the reverse reads the angles back from the rotation matrix.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat quatFromEuler(Vec3 d) {
  const Vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
         glm::angleAxis(r.z, Vec3(0, 0, 1));
}

float wrapDegrees(float a) {
  float w = std::fmod(a, 360.f);
  if (w < 0) w += 360.f;
  // A tiny negative such as -1e-9 plus 360 rounds to exactly 360, which must become 0.
  if (w >= 360.f) w -= 360.f;
  return w;
}

Vec3 eulerFromQuat(Quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the sine just past 1, where asin gives NaN.
  const float sx = std::clamp(-at(1, 2), -1.f, 1.f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // gimbal lock: put all of the turn into yaw
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace engine
