#pragma once
// What a player reads off the screen, for the self-playing game and for tests and benchmarks
// that play as a person would: where the camera stands, which products stand on the shelves or
// lie in the cart, and where a finger goes to carry a product.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/math.h"

class GameManager;
class Item;

// Whether the camera stands still on the pose of view `camID` (0: the box) and takes presses.
bool cameraOn(const GameManager& game, int32_t camID);

// The shown shelf product of this id nearest the camera, so that nothing stands before it; or
// nullptr.
Item* nearestShelfProduct(const GameManager& game, int32_t id);

// The shelf product nearest the camera whose id is not `id`, in the middle of a screen of this
// size (a wrong pick); or nullptr.
Item* nearestOtherShelfProduct(const GameManager& game, int32_t id, engine::Vec2 screenSize);

// The product a finger pressing at screen point `at` would take: the one the press reaches
// first, when it is a product; or nullptr.
Item* productUnder(const GameManager& game, engine::Vec2 at);

// Where on the screen a finger reaches `item` of the cart: its middle, or else the nearest point
// around it where nothing (a wall of the cart, another product) stands before it; nullopt when
// none within reach shows it.
std::optional<engine::Vec2> visiblePointOf(const GameManager& game, const Item& item);

// A product and the screen point where a finger reaches it.
struct ProductReach {
  Item* item;
  engine::Vec2 at;
};

// The nearest shown shelf product of this id that a finger can reach (nothing, the cart say,
// stands before all of it); or none.
std::optional<ProductReach> reachableShelfProduct(const GameManager& game, int32_t id);

// The nearest shown shelf product whose id is not `id` that a finger can reach where no widget
// lies over it (a wrong pick); or none.
std::optional<ProductReach> reachableOtherShelfProduct(const GameManager& game, int32_t id);

// Whether a picked product lies inside the box (within its "Box" zone), as a person sees it: one
// hung on the box that bounced out of it lies outside.
bool restsInBox(const GameManager& game, const Item& item);

// The products picked into the cart (those already in the box included).
std::vector<Item*> productsInCart(const GameManager& game);

// A held product follows the world point under the finger at the depth where the drag began,
// so the finger aims at the point of that depth straight above (or below) the wanted place:
// the point above `to` (same x and z) at view depth `depth` of `camera`.
engine::Vec3 pointAtDepthAbove(const engine::Camera& camera, float depth, engine::Vec3 to);

// Where a finger lets go of a held product so that it falls into the box: the finger that holds
// it over the box at the drag height (wherever it was taken), on the screen; nullopt without a
// box or a camera, or when no such point is on the screen.
std::optional<engine::Vec2> boxDropPoint(const GameManager& game);
