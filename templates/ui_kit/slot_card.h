#pragma once
// A product slot: a white rounded square with the product's colour swatch, its count
// ("x2") under it and a mark in its upper-right corner once it is judged.
#include <cstdint>
#include <string>

#include "engine/scene.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"

namespace kit {

enum class Mark : uint8_t { None, Check, Cross };

struct SlotCard {
  engine::SceneObject& root;
  engine::ui::Image& swatch;
  engine::ui::Text& count;
  engine::ui::Image& mark;
};

// `place.size` is ignored: slots have one size.
SlotCard addSlotCard(engine::SceneObject& parent, const std::string& name, Place place, engine::Colour swatch,
                     int count, Mark mark = Mark::None);

// Shows a check, a cross or nothing on a slot's mark.
void showMark(engine::ui::Image& mark, Mark which);

}  // namespace kit
