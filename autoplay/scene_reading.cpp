#include "autoplay/scene_reading.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"

namespace {

constexpr float kNearHalf = 0.14f;  // metres from the box's middle towards its near side
constexpr int kNearHalfSteps = 4;
constexpr float kGripStep = 12.f;  // pixels between the points tried around a product's middle
constexpr int kGripRings = 5;

}  // namespace

bool cameraOn(const GameManager& game, int32_t camID) {
  if (!game.cam || camID < 0 || size_t(camID) >= game.camPos.size() || !game.camPos[size_t(camID)]) return false;
  const engine::Transform& pose = game.camPos[size_t(camID)]->transform();
  const engine::Transform& eye = game.cam->transform();
  return !game.IsTransition() && glm::distance(eye.position(), pose.position()) < 1e-3f &&
         glm::dot(eye.forward(), pose.forward()) > 0.99999f;
}

namespace {

// The shelf product nearest the camera among those `wanted` accepts.
template <class Wanted>
Item* nearestOnShelf(const GameManager& game, Wanted wanted) {
  if (!game.environment || !game.cam) return nullptr;
  Item* best = nullptr;
  float nearest = 0.f;
  for (Item* item : game.environment->findAllInChildren<Item>()) {
    if (item->isClicked || !wanted(*item)) continue;
    const float depth = game.cam->worldToScreen(item->transform().position()).z;
    if (!best || depth < nearest) best = item, nearest = depth;
  }
  return best;
}

}  // namespace

Item* nearestShelfProduct(const GameManager& game, int32_t id) {
  return nearestOnShelf(game, [id](const Item& item) { return item.itemID == id; });
}

Item* nearestOtherShelfProduct(const GameManager& game, int32_t id, engine::Vec2 screenSize) {
  if (!game.cam) return nullptr;
  const engine::Camera& camera = *game.cam;
  return nearestOnShelf(game, [&](const Item& item) {
    const engine::Vec3 at = camera.worldToScreen(item.transform().position());
    // Well inside the picture, where nothing of the screens lies over it.
    return item.itemID != id && at.z > 0.f && at.x > 0.1f * screenSize.x && at.x < 0.9f * screenSize.x &&
           at.y > 0.25f * screenSize.y && at.y < 0.75f * screenSize.y;
  });
}

std::vector<Item*> productsInCart(const GameManager& game) {
  std::vector<Item*> out;
  if (game.environment)
    for (Item* item : game.environment->findAllInChildren<Item>())
      if (item->isClicked) out.push_back(item);
  return out;
}

engine::Vec3 pointAtDepthAbove(const engine::Camera& camera, float depth, engine::Vec3 to) {
  const engine::Transform& eye = camera.transform();
  const engine::Vec3 f = eye.forward();
  const engine::Vec3 c = eye.position();
  const float y = c.y + (depth - (f.x * (to.x - c.x) + f.z * (to.z - c.z))) / f.y;
  return engine::Vec3(to.x, y, to.z);
}

std::optional<engine::Vec2> boxDropPoint(const GameManager& game, engine::Vec3 from) {
  if (!game.cam || !game.levelController || !game.levelController->closeBox) return std::nullopt;
  const engine::Camera& camera = *game.cam;
  engine::Vec3 over = game.levelController->closeBox->object().transform().position();
  over.y = Item::kDragHeight;
  const float depth = camera.worldToScreen(from).z;
  // Over the middle of the box; where the screen is short of it (a product taken near the camera,
  // on a wide screen), over its near half, which still lets the product fall inside.
  engine::Vec3 towardCamera = camera.transform().position() - over;
  towardCamera.y = 0.f;
  if (glm::length(towardCamera) > 0.f) towardCamera = glm::normalize(towardCamera);
  const auto& screen = engine::Engine::current().service<engine::Screen>();
  engine::Vec2 best{0.f};
  for (int step = 0; step <= kNearHalfSteps; ++step) {
    const engine::Vec3 at = over + towardCamera * (kNearHalf * float(step) / kNearHalfSteps);
    best = engine::Vec2(camera.worldToScreen(pointAtDepthAbove(camera, depth, at)));
    if (best.x >= 0.f && best.x < float(screen.width) && best.y >= 0.f && best.y < float(screen.height)) break;
  }
  return best;
}

std::optional<engine::Vec2> gripPoint(const GameManager& game, const Item& item) {
  engine::Physics* physics = engine::Engine::current().find<engine::Physics>();
  if (!game.cam || !physics) return std::nullopt;
  const engine::Camera& camera = *game.cam;
  const engine::Vec2 middle(camera.worldToScreen(item.transform().position()));
  // The press goes to the nearest solid collider along the camera's ray, as the input does it.
  auto reaches = [&](engine::Vec2 at) {
    const auto hit = physics->castRay(camera.rayThrough(at), camera.farPlane - camera.nearPlane);
    return hit && hit->object.get() == &item.object();
  };
  if (reaches(middle)) return middle;
  for (int ring = 1; ring <= kGripRings; ++ring)
    for (int dy = -ring; dy <= ring; ++dy)
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const engine::Vec2 at = middle + engine::Vec2(float(dx), float(dy)) * kGripStep;
        if (reaches(at)) return at;
      }
  return std::nullopt;
}
