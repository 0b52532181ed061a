#pragma once
// The player's money: a coin and the amount in a pill with a gold rim. The amount sits in a
// box of fixed width (and the font's digits are all one width), so counting up does not
// make it jitter. The coin is where flying coins land.
#include <string>

#include "engine/scene.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"

namespace kit {

struct MoneyPill {
  engine::SceneObject& root;
  engine::ui::Text& amount;
  engine::ui::Image& coin;
};

inline constexpr engine::Vec2 kMoneyPillSize{340.f, 100.f};

// `place.size` is ignored: the pill has its own.
MoneyPill addMoneyPill(engine::SceneObject& parent, const std::string& name, Place place, int amount);

}  // namespace kit
