#pragma once
// Where the storm's fingers go on the running game: a shown widget that acts on presses now, a
// product on a shelf or in the cart, the box, or anywhere on the screen (a little past its
// edges now and then, as a finger that slides off the glass).
#include "engine/math.h"
#include "engine/random.h"
#include "tests/storm/input_storm.h"

// A random point of that kind on the current engine's screen; anywhere when there is none.
engine::Vec2 StormAim(StormTarget target, engine::Random& random);
