/*
 * Builds rounded panels and veils from the layout helpers. One radius goes to both shadow and face
 * so that their corners match, and the shadow is added first so that the face covers it.
 */
#include "templates/ui_kit/panel.h"

#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"

namespace kit {

PanelLook panelLook() { return {palette().panel, kRadius.panel}; }
PanelLook cardLook() { return {palette().surface, kRadius.slot}; }

Panel addPanel(engine::SceneObject& parent, const std::string& name, const Place& place, const PanelLook& look) {
  engine::SceneObject& root = addBox(parent, name, place);
  addShadow(root, look.cornerRadius);
  engine::ui::Image& face = addImage(addFill(root, "Face"), look.colour, look.cornerRadius);
  return {root, face};
}

engine::ui::Image& addVeil(engine::SceneObject& parent, const std::string& name) {
  return addImage(addFill(parent, name), palette().dim);
}

}  // namespace kit
