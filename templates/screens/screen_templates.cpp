#include "templates/screens/screen_templates.h"

#include <string>

#include "core/const.h"
#include "engine/assets.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "templates/screens/loading_screen.h"
#include "templates/screens/main_menu_screen.h"
#include "templates/screens/order_screen.h"
#include "templates/screens/raycast_screen.h"
#include "templates/screens/transition_screen.h"

namespace {

struct ScreenTemplate {
  const char* name;
  void (*build)(engine::SceneObject& root);
};

// One row per screen; the boot makes them in its own order.
const ScreenTemplate kScreens[] = {
    {"Loading", buildLoadingScreen},
    {"MainMenu", buildMainMenuScreen},
    {"Order", buildOrderScreen},
    {"Transition", buildTransitionScreen},
    {"Raycast", buildRaycastScreen},
};

}  // namespace

void makeScreenRoot(engine::SceneObject& root, const char* name) {
  root.setName(name);
  root.add<engine::ui::Rect>().stretch();
}

void registerScreenTemplates(engine::Assets& assets) {
  for (const ScreenTemplate& screen : kScreens)
    assets.registerTemplate(Const::UI_PATH + screen.name, [screen](engine::SceneObject& root) {
      makeScreenRoot(root, screen.name);
      screen.build(root);
    });
}
