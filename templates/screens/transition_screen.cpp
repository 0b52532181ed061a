/*
 * Builds the full-screen image that UITransition fades, keeping the panel's blue but starting with
 * zero alpha so that the screen opens clear.
 */
#include "templates/screens/transition_screen.h"

#include "engine/scene_object.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/palette.h"
#include "ui/ui_transition.h"

void buildTransitionScreen(engine::SceneObject& root) {
  auto& screen = root.add<UITransition>();
  engine::Colour blue = kit::palette().panel;
  blue.w = 0.f;  // the transitions fade it to opaque and back
  screen.background = kit::addImage(kit::addFill(root, "Background"), blue);
}
