#include "gameplay/box_reach.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"

namespace {

constexpr float kNearHalf = 0.14f;  // metres from the box's middle towards its near side
constexpr int kNearHalfSteps = 4;

}  // namespace

bool cameraOn(const GameManager& game, int32_t camID) {
  if (!game.cam || camID < 0 || size_t(camID) >= game.camPos.size() || !game.camPos[size_t(camID)]) return false;
  const engine::Transform& pose = game.camPos[size_t(camID)]->transform();
  const engine::Transform& eye = game.cam->transform();
  return !game.IsTransition() && glm::distance(eye.position(), pose.position()) < 1e-3f &&
         glm::dot(eye.forward(), pose.forward()) > 0.99999f;
}

std::optional<engine::Vec2> boxDropPoint(const GameManager& game, engine::Vec3 from) {
  if (!game.cam || !game.levelController || !game.levelController->closeBox) return std::nullopt;
  const engine::Camera& camera = *game.cam;
  engine::Vec3 over = game.levelController->closeBox->object().transform().position();
  over.y = Item::kDragHeight;
  const auto& screen = engine::Engine::current().service<engine::Screen>();
  const auto onScreen = [&](engine::Vec2 p) {
    return p.x >= 0.f && p.x < float(screen.width) && p.y >= 0.f && p.y < float(screen.height);
  };
  const engine::Vec3 taken = camera.worldToScreen(from);
  if (taken.z <= 0.f || !onScreen(engine::Vec2(taken))) return std::nullopt;  // no finger takes it there
  // Over the middle of the box; where the screen is short of it (on a wide screen), over its near
  // half, which still lets the product fall inside.
  engine::Vec3 towardCamera = camera.transform().position() - over;
  towardCamera.y = 0.f;
  if (glm::length(towardCamera) > 0.f) towardCamera = glm::normalize(towardCamera);
  for (int step = 0; step <= kNearHalfSteps; ++step) {
    const engine::Vec2 p = Item::FingerFor(camera, over + towardCamera * (kNearHalf * float(step) / kNearHalfSteps));
    if (onScreen(p)) return p;
  }
  return std::nullopt;
}
