/*
 * Tracks the active cameras of an engine and converts between world positions and render target
 * pixels. The activation hooks fill a list held as an engine service, and primary() searches it.
 * The conversions share screenSize(), the transform and the view angle: worldToScreen() goes
 * through both matrices, screenToWorld() works back from the tangent of half the angle, and
 * rayThrough() joins two such points.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

// Active cameras in the order they became active; `primary` asks it instead of walking the scene.
class ActiveCameras final : public Service {
 public:
  std::vector<Ref<Camera>> list;
};

constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::primary() {
  if (!Engine::exists()) return nullptr;
  auto* cameras = Engine::current().find<ActiveCameras>();
  if (!cameras) return nullptr;
  // Drops references that have gone empty, so the loop below can dereference each one.
  std::erase_if(cameras->list, [](const Ref<Camera>& c) { return !c; });
  Camera* first = nullptr;
  for (const auto& ref : cameras->list) {
    Camera* c = ref.get();
    if (!c->running()) continue;
    if (c->object().tag() == "PrimaryCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::onActivate() {
  if (Scene* scene = object().scene()) scene->engine().service<ActiveCameras>().list.emplace_back(this);
}

void Camera::onDeactivate() {
  // find() rather than service(), so deactivation never creates the list just to remove from it.
  if (Scene* scene = object().scene())
    if (auto* cameras = scene->engine().find<ActiveCameras>()) std::erase(cameras->list, Ref<Camera>(this));
}

Vec2 Camera::screenSize() const {
  const Scene* scene = object().scene();
  const Engine* engine = scene ? &scene->engine() : Engine::exists() ? &Engine::current() : nullptr;
  const Screen* screen = engine ? engine->find<Screen>() : nullptr;
  if (!screen) return {1.f, 1.f};
  // At least one pixel each way, so aspect() never divides by zero.
  return {float(std::max(screen->width, 1)), float(std::max(screen->height, 1))};
}

float Camera::aspect() const {
  const Vec2 size = screenSize();
  return size.x / size.y;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const Vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
  // At 0 degrees the tangent is zero and at 180 it has no finite value. screenToWorld() clamps
  // alike, so the two directions agree.
  const float angle = std::clamp(viewAngle, 1e-3f, 179.f);
  const float nearZ = std::max(nearPlane, kMinDepth);
  const float farZ = std::max(farPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(angle), aspect(), nearZ, farZ);
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  const Vec4 view = viewMatrix() * Vec4(world, 1.f);
  const Vec4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has w = 0; the tiny divisor keeps its sign and the result
  // finite.
  const float w = std::abs(clip.w) < kMinDepth ? std::copysign(kMinDepth, clip.w) : clip.w;
  const Vec2 ndc = Vec2(clip) / w;
  const Vec2 size = screenSize();
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
  const Vec2 size = screenSize();
  const Vec2 ndc = Vec2(screen) / size * 2.f - 1.f;
  // Half the visible height at depth 1. With 60 degrees it is tan(30°) = 0.577, so at depth 10 the
  // top edge lies 5.77 units above the centre.
  const float halfHeight = std::tan(glm::radians(std::clamp(viewAngle, 1e-3f, 179.f)) * 0.5f);
  const float depth = screen.z;
  const Vec4 view(ndc.x * halfHeight * aspect() * depth, ndc.y * halfHeight * depth, depth, 1.f);
  return Vec3(glm::inverse(viewMatrix()) * view);
}

Ray Camera::rayThrough(Vec2 screen) const {
  const Vec3 nearPoint = screenToWorld({screen, nearPlane});
  const Vec3 farPoint = screenToWorld({screen, nearPlane + 1.f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
