#pragma once
// The bar along the top of a screen: the money pill on the left, a title in the middle, an
// icon button (settings, home, pause) on the right; each optional. Its upper corners lie
// beyond the screen's top, so only the lower ones show rounded.
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/button.h"

namespace kit {

struct TopBarSpec {
  bool money = false;
  int amount = 0;
  std::string title{};     // may hold rich text; empty: none
  std::string actionIcon{};  // a sprite name; empty: no button
  Tone actionTone = Tone::Panel;
  float height = 180.f;
};

struct TopBar {
  engine::SceneObject& bar;
  engine::Ref<engine::ui::Text> money;
  engine::Ref<engine::ui::Image> coin;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Button> action;
};

TopBar addTopBar(engine::SceneObject& parent, const std::string& name, const TopBarSpec& spec);

}  // namespace kit
