#pragma once
// What a player reads off the screen, for the self-playing game and for tests and benchmarks
// that play as a person would: where the camera stands, which products stand on the shelves or
// lie in the cart, and where a finger goes to carry a product.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/math.h"
#include "gameplay/box_reach.h"

class GameManager;
class Item;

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


