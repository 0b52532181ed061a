#pragma once
// The screens' buttons: a rounded face in the colour of what the button does, a label
// and/or an icon, a soft shadow; darker while pressed (and a touch smaller, see
// press_scale.h), greyed while not interactable (the scene drawer shows both).
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"

namespace kit {

enum class Tone : uint8_t {
  Action,  // green: the way forward
  Accent,  // orange: shop, buy, the second choice
  Danger,  // red: quit, abandon
  Panel,   // light blue: icon buttons on bars and panels
  Plain,   // no face: a text button
};

enum class ButtonKind : uint8_t { Primary, Secondary, Icon };

struct ButtonSpec {
  Tone tone = Tone::Action;
  ButtonKind kind = ButtonKind::Primary;
  std::string label{};          // may be empty (an icon button), may hold rich text
  std::string icon{};           // a sprite name; may be empty
  engine::Vec2 size{0.f};       // zero: the kind's size
};

struct KitButton {
  engine::ui::Button& button;
  engine::Ref<engine::ui::Image> face;  // empty for a plain button
  engine::Ref<engine::ui::Text> label;  // empty without a label
  engine::Ref<engine::ui::Image> icon;  // empty without an icon
};

engine::Colour toneColour(Tone tone);
engine::Vec2 buttonSize(const ButtonSpec& spec);

// `anchor` and `at` place the button as `Place` does; its origin is its centre, so that it
// shrinks in place when pressed.
KitButton addButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    const ButtonSpec& spec);

}  // namespace kit
