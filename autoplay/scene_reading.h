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

// The products picked into the cart (those already in the box included).
std::vector<Item*> productsInCart(const GameManager& game);

// A held product follows the world point under the finger at the depth where the drag began,
// so the finger aims at the point of that depth straight above (or below) the wanted place:
// the point above `to` (same x and z) at view depth `depth` of `camera`.
engine::Vec3 pointAtDepthAbove(const engine::Camera& camera, float depth, engine::Vec3 to);

// Where a finger reaches the product on the screen, as the main camera shows it: its middle, or
// else the point nearest its middle whose press goes to the product and not to what stands
// before it (a cart's wall); nullopt when none does.
std::optional<engine::Vec2> gripPoint(const GameManager& game, const Item& item);

// Where a finger that took a product at world point `from` lets go of it so that it falls into
// the box: over the box at the drag height, on the screen; nullopt without a box or a camera.
std::optional<engine::Vec2> boxDropPoint(const GameManager& game, engine::Vec3 from);
