#pragma once
// Where the storm's fingers go on the running game: a shown widget that acts on presses now, a
// product on a shelf or in the cart, the box, or anywhere on the screen (a little past its
// edges now and then, as a finger that slides off the glass). What can be aimed at is looked
// up once a frame: a frame's many gestures share it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/ui/rect.h"
#include "tests/storm/input_storm.h"

namespace engine {
class Engine;
}

class StormAim {
 public:
  explicit StormAim(engine::Engine& engine) : engine_(engine) {}

  // A random point of that kind on the screen; anywhere when there is none.
  engine::Vec2 operator()(StormTarget target, engine::Random& random);

 private:
  void lookAround();
  engine::Vec2 anywhere(engine::Random& random) const;

  engine::Engine& engine_;
  uint64_t lookedAt_ = UINT64_MAX;  // the frame whose targets are held
  std::vector<engine::ScreenRect> widgets_;
  std::vector<engine::Vec2> products_;
  std::optional<engine::Vec2> box_;
};
