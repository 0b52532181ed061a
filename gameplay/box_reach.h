#pragma once
// Where a finger can carry a product from the packing view. A held product keeps the view depth
// it had when the drag began, so one lying too near the camera (on the cart's handle, say) can
// never be let go over the box. The game sends such a product back into the cart; players and
// tests aim their drags with the same reckoning.
#include <cstdint>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/math.h"

class GameManager;

// Whether the camera stands still on the pose of view `camID` (0: the box) and takes presses.
bool cameraOn(const GameManager& game, int32_t camID);

// A held product follows the world point under the finger at the depth where the drag began,
// so the finger aims at the point of that depth straight above (or below) the wanted place:
// the point above `to` (same x and z) at view depth `depth` of `camera`.
engine::Vec3 pointAtDepthAbove(const engine::Camera& camera, float depth, engine::Vec3 to);

// Where a finger that took a product at world point `from` lets go of it so that it falls into
// the box: over the box at the drag height, on the screen; nullopt without a box or a camera, or
// when no such point is on the screen (the product lies too near the camera).
std::optional<engine::Vec2> boxDropPoint(const GameManager& game, engine::Vec3 from);
