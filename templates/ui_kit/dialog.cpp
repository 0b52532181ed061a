/*
 * Nests a dialog's parts: the veil under the parent, the centred panel under the veil, the heading
 * under the panel. Dialog keeps plain references to them, so it must not outlive those objects.
 */
#include "templates/ui_kit/dialog.h"

#include "templates/ui_kit/heading.h"
#include "templates/ui_kit/metrics.h"

namespace kit {

using engine::Vec2;

Dialog addDialog(engine::SceneObject& parent, const std::string& name, float height, std::string title) {
  engine::ui::Image& veil = addVeil(parent, name);
  engine::SceneObject& root = veil.object();
  const Panel panel = addPanel(root, "Panel", {Vec2(0.5f), {kDialogWidth, height}, Vec2(0.f)}, panelLook());
  auto& heading = addHeading(panel.root, "Title", std::move(title), {{0.5f, 1.f}, {kDialogWidth - 2.f * kMargin, kDialogTitleHeight}, Vec2(0.f)});
  return {root, veil, panel, heading};
}

}  // namespace kit
