#pragma once
// Rounded panels with their drop shadow, and the veil that dims the screen behind a dialog.
#include <string>

#include "engine/scene.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"

namespace kit {

// `root` holds the placement: put the panel's content under it (it is drawn over the face).
struct Panel {
  engine::SceneObject& root;
  engine::ui::Image& face;
};

struct PanelLook {
  engine::Colour colour;
  float cornerRadius;
};
PanelLook panelLook();  // the deep blue of dialogs and bars
PanelLook cardLook();   // the white of cards and slots

Panel addPanel(engine::SceneObject& parent, const std::string& name, const Place& place, const PanelLook& look);

// Fills its parent with the dim veil; it takes the presses meant for what lies behind it.
engine::ui::Image& addVeil(engine::SceneObject& parent, const std::string& name = "Veil");

}  // namespace kit
