/*
 * Ties each screen's asset path to the function that builds the screen. Registration walks the
 * table and gives the assets one callback per row. A callback, when run, prepares the root it is
 * handed and then lets the row's builder fill it.
 */
#include "templates/screens/screen_templates.h"

#include <string>

#include "core/const.h"
#include "engine/assets.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "templates/screens/gameplay_screen.h"
#include "templates/screens/leave_screen.h"
#include "templates/screens/loading_screen.h"
#include "templates/screens/main_menu_screen.h"
#include "templates/screens/order_screen.h"
#include "templates/screens/pause_screen.h"
#include "templates/screens/raycast_screen.h"
#include "templates/screens/result_screen.h"
#include "templates/screens/saving_banner_screen.h"
#include "templates/screens/settings_screen.h"
#include "templates/screens/shop_screen.h"
#include "templates/screens/transition_screen.h"
#include "templates/screens/tutorial_screen.h"
#include "templates/screens/win_screen.h"
#include "ui/ui_manager.h"

namespace {

// The name ends the asset path and also becomes the root object's name. It is held as a bare
// pointer, so it must outlive the registered callbacks, as a string literal does.
struct ScreenTemplate {
  const char* name;
  void (*build)(engine::SceneObject& root);
};

// One row per screen; the boot makes them in its own order.
const ScreenTemplate kScreens[] = {
    {"Loading", buildLoadingScreen},
    {"MainMenu", buildMainMenuScreen},
    {"Order", buildOrderScreen},
    {"Gameplay", buildGameplayScreen},
    {"Tutorial", buildTutorialScreen},
    {"Shop", buildShopScreen},
    {"Settings", buildSettingsScreen},
    {"Win", buildWinScreen},
    {"Result", buildResultScreen},
    {"Leave", buildLeaveScreen},
    {UIManager::kPauseTemplate, buildPauseScreen},
    {"Transition", buildTransitionScreen},
    {"Raycast", buildRaycastScreen},
    {UIManager::kSavingBannerTemplate, buildSavingBannerScreen},
};

}  // namespace

void makeScreenRoot(engine::SceneObject& root, const char* name) {
  root.setName(name);
  root.add<engine::ui::Rect>().stretch();
}

void registerScreenTemplates(engine::Assets& assets) {
  // Each callback captures its own copy of the row, not a reference to the loop variable.
  for (const ScreenTemplate& screen : kScreens)
    assets.registerTemplate(Const::UI_PATH + screen.name, [screen](engine::SceneObject& root) {
      // The root gets its rectangle before the builder runs, because builders place their widgets
      // against the root's edges and middle.
      makeScreenRoot(root, screen.name);
      screen.build(root);
    });
}
