#pragma once
// Where a finger can carry a product from the packing view. A held product is held at the drag
// height just above the finger (Item::HeldAt), wherever the drag began, so any product a finger
// can press on can be carried over the box; one lying where no finger presses on it (off the
// screen) never can. The game sends such a product back into the cart; players and tests aim
// their drags with the same reckoning.
#include <cstdint>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/math.h"

class GameManager;

// Whether the camera stands still on the pose of view `camID` (0: the box) and takes presses.
bool cameraOn(const GameManager& game, int32_t camID);

// Where a finger that took a product at world point `from` lets go of it so that it falls into
// the box: the finger that holds it over the box at the drag height, on the screen; nullopt
// without a box or a camera, when `from` is not on the screen for a finger to take it there, or
// when no such point is on the screen.
std::optional<engine::Vec2> boxDropPoint(const GameManager& game, engine::Vec3 from);
