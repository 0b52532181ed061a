#include "autoplay/scene_reading.h"

#include "engine/scene_object.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"

bool cameraOn(const GameManager& game, int32_t camID) {
  if (!game.cam || camID < 0 || size_t(camID) >= game.camPos.size() || !game.camPos[size_t(camID)]) return false;
  const engine::Transform& pose = game.camPos[size_t(camID)]->transform();
  const engine::Transform& eye = game.cam->transform();
  return !game.IsTransition() && glm::distance(eye.position(), pose.position()) < 1e-3f &&
         glm::dot(eye.forward(), pose.forward()) > 0.99999f;
}

Item* nearestShelfProduct(const GameManager& game, int32_t id) {
  if (!game.environment || !game.cam) return nullptr;
  Item* best = nullptr;
  float nearest = 0.f;
  for (Item* item : game.environment->findAllInChildren<Item>()) {
    if (item->itemID != id || item->isClicked) continue;
    const float depth = game.cam->worldToScreen(item->transform().position()).z;
    if (!best || depth < nearest) best = item, nearest = depth;
  }
  return best;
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
