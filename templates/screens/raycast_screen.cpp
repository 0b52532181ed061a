/*
 * Puts a fully transparent image on the root to catch presses across its area.
 */
#include "templates/screens/raycast_screen.h"

#include "engine/scene_object.h"
#include "engine/ui/visual.h"

void buildRaycastScreen(engine::SceneObject& root) {
  auto& blocker = root.add<engine::ui::Image>();
  blocker.colour = {0.f, 0.f, 0.f, 0.f};  // takes presses, shows nothing
}
