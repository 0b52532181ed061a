#pragma once
// The engine's math types. The world is left-handed: x right, y up, z forward;
// Euler angles are degrees, applied roll (z), then pitch (x), then yaw (y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

Quat quatFromEuler(Vec3 degrees);
// Angles in [0, 360).
Vec3 eulerFromQuat(Quat q);
float wrapDegrees(float a);  // to [0, 360)

inline const Quat kIdentityRotation{1.f, 0.f, 0.f, 0.f};

}  // namespace engine
