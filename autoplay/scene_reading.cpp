/*
 * Answers a player's questions about the picture from the live scene. Shelf searches gather the
 * items under the environment, keep those not yet clicked and order them by depth from the camera;
 * the cart list takes the clicked ones instead. The reachable variants walk that order and ask
 * visiblePointOf for each product, which tries screen points and accepts one when productUnder
 * casts a press through it and meets that same product. The cast and the widget test go through
 * Engine::current(), so `game` has to belong to the current engine.
 */
#include "autoplay/scene_reading.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_input.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"

namespace {

constexpr float kReachStep = 6.f;  // pixels between the points tried around a product's middle
// Six rings of 6 pixels search 36 pixels to each side of the middle, at most 169 points with the
// middle itself.
constexpr int kReachRings = 6;
constexpr float kOverlap = 0.05f;  // metres

}  // namespace

namespace {

// The shelf products that `wanted` accepts, nearest the camera first.
template <class Wanted>
std::vector<Item*> onShelf(const GameManager& game, Wanted wanted) {
  std::vector<std::pair<float, Item*>> found;
  // Without an environment or a camera the list is empty, which the searches built on it turn into
  // nullptr or nullopt.
  if (!game.environment || !game.cam) return {};
  for (Item* item : game.environment->findAllInChildren<Item>())
    if (!item->isClicked && wanted(*item)) found.emplace_back(game.cam->worldToScreen(item->transform().position()).z, item);
  // Compares depth alone and keeps ties in the order the tree gave them, so the pick does not hang
  // on pointer values.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Item*> out;
  for (const auto& [depth, item] : found) out.push_back(item);
  return out;
}

// The shelf product nearest the camera among those `wanted` accepts.
template <class Wanted>
Item* nearestOnShelf(const GameManager& game, Wanted wanted) {
  const std::vector<Item*> all = onShelf(game, wanted);
  return all.empty() ? nullptr : all.front();
}

template <class Wanted>
std::optional<ProductReach> reachableOnShelf(const GameManager& game, Wanted wanted) {
  // A product hidden at every point tried is passed over for the next one behind it.
  for (Item* item : onShelf(game, wanted))
    if (const std::optional<engine::Vec2> at = visiblePointOf(game, *item)) return ProductReach{item, *at};
  return std::nullopt;
}

// Well inside the picture, where nothing of the screens lies over it.
bool WellInside(const engine::Camera& camera, const Item& item, engine::Vec2 screenSize) {
  const engine::Vec3 at = camera.worldToScreen(item.transform().position());
  // A point behind the camera can still project into the picture, hence the depth test. On 1080 x
  // 1920 the middle must lie between 108 and 972 across and between 480 and 1440 down.
  return at.z > 0.f && at.x > 0.1f * screenSize.x && at.x < 0.9f * screenSize.x && at.y > 0.25f * screenSize.y &&
         at.y < 0.75f * screenSize.y;
}

}  // namespace

Item* nearestShelfProduct(const GameManager& game, int32_t id) {
  return nearestOnShelf(game, [id](const Item& item) { return item.itemID == id; });
}

Item* nearestOtherShelfProduct(const GameManager& game, int32_t id, engine::Vec2 screenSize) {
  if (!game.cam) return nullptr;
  // Judges by the product's middle alone and casts nothing, so the pick may be covered by
  // something; reachableOtherShelfProduct does test that.
  return nearestOnShelf(game, [&](const Item& item) { return item.itemID != id && WellInside(*game.cam, item, screenSize); });
}

std::optional<ProductReach> reachableShelfProduct(const GameManager& game, int32_t id) {
  return reachableOnShelf(game, [id](const Item& item) { return item.itemID == id; });
}

std::optional<ProductReach> reachableOtherShelfProduct(const GameManager& game, int32_t id) {
  return reachableOnShelf(game, [id](const Item& item) { return item.itemID != id; });
}

Item* productUnder(const GameManager& game, engine::Vec2 at) {
  engine::Physics* physics = engine::Engine::current().find<engine::Physics>();
  if (!game.cam || !physics) return nullptr;
  const engine::Camera& camera = *game.cam;
  const auto hit = physics->castPress(camera.rayThrough(at), camera.farPlane - camera.nearPlane);
  // The collider may sit on a part of the product.
  for (engine::SceneObject* o = hit ? hit->object.get() : nullptr; o; o = o->parent())
    if (Item* item = o->get<Item>()) return item;
  // The cast stops at its first hit, so an object with no Item on itself or its parents hides
  // whatever product stands behind it.
  return nullptr;
}

std::optional<engine::Vec2> visiblePointOf(const GameManager& game, const Item& item) {
  if (!game.cam) return std::nullopt;
  const auto& screen = engine::Engine::current().service<engine::Screen>();
  // On the screen, clear of the widgets, and on the product rather than before it.
  auto reaches = [&](engine::Vec2 at) {
    return at.x >= 0.f && at.y >= 0.f && at.x < float(screen.width) && at.y < float(screen.height) &&
           !engine::uiPressTargetAt(at) && productUnder(game, at) == &item;
  };
  const engine::Vec2 middle(game.cam->worldToScreen(item.transform().position()));
  if (reaches(middle)) return middle;
  for (int ring = 1; ring <= kReachRings; ++ring)
    for (int dx = -ring; dx <= ring; ++dx)
      for (int dy = -ring; dy <= ring; ++dy) {
        // Keeps to the edge of the square, as its inside was tried by smaller rings: in ring 2,
        // (1, 0) is skipped and (2, 0) tried.
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const engine::Vec2 at = middle + kReachStep * engine::Vec2(float(dx), float(dy));
        if (reaches(at)) return at;
      }
  return std::nullopt;
}

bool restsInBox(const GameManager& game, const Item& item) {
  if (!game.levelController || !game.levelController->closeBox) return false;
  const engine::Vec3 at = item.transform().position();
  for (const auto& part : game.levelController->closeBox->object().children()) {
    const auto* zone = part->get<engine::BoxCollider>();
    if (part->tag() != "Box" || !zone) continue;
    // Measured in the zone's own space from its centre, so the test holds however the box is
    // turned.
    const engine::Vec3 local = part->transform().worldToLocal(at) - zone->center();
    // The zone counts a product whose body overlaps it: its middle may lie a little outside.
    const engine::Vec3 half = zone->size() * 0.5f + engine::Vec3(kOverlap);
    // The first child that has both the tag and a box collider decides; later ones are not looked
    // at.
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
  }
  return false;
}

// Needs no camera: the products come in tree order, not by depth.
std::vector<Item*> productsInCart(const GameManager& game) {
  std::vector<Item*> out;
  if (game.environment)
    for (Item* item : game.environment->findAllInChildren<Item>())
      if (item->isClicked) out.push_back(item);
  return out;
}

