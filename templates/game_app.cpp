/*
 * Chooses which scene a launch builds and what plays it. gameAppSetup starts from the store's
 * setup and overrides it, so a setting made in storeAppSetup reaches the demo too unless it is
 * replaced there.
 */
#include "templates/game_app.h"

#include "autoplay/autoplay_self_play.h"
#include "autoplay/first_order_run.h"
#include "services/outside_services.h"
#include "templates/demo_play.h"
#include "templates/demo_scene.h"
#include "templates/store/main_scene.h"

engine::AppSetup storeAppSetup() {
  engine::AppSetup setup;
  setup.persistentPreferences = true;
  setup.unwritten = outsideServicesUnwritten;
  setup.buildScene = [](engine::Engine& engine) { buildMainScene(engine); };
  return setup;
}

engine::AppSetup gameAppSetup(const engine::LaunchOptions& options, const AutoplayOptions& autoplay) {
  engine::AppSetup setup = storeAppSetup();
  // The demo is tested first, so with it on autoplay.days is not looked at.
  if (options.demo) {
    setup.buildScene = buildDemoScene;
    setup.selfPlay = demoSelfPlay();
  } else {
    setup.selfPlay = autoplay.days ? autoplaySelfPlay(autoplay) : firstOrderSelfPlay();
  }
  return setup;
}
