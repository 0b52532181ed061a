#pragma once
// A fresh engine on a portrait phone screen (1080 x 1920) with the store's templates registered
// from the committed content, and the catalogue and layout they were built from.
#include <string>
#include <vector>

#include "core/const.h"
#include "engine/assets.h"
#include "engine/camera/camera.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "gameplay/item.h"
#include "templates/store/store_content.h"
#include "templates/store/store_templates.h"
#include "testkit/fresh_engine_test.h"

class StoreTest : public FreshEngineTest {
 protected:
  StoreTest() {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = 1080;
    screen.height = 1920;
    content = storeContent(assets());
    registerStoreTemplates(assets());
  }

  engine::Assets& assets() { return engine_.service<engine::Assets>(); }

  std::shared_ptr<engine::Template> level() { return assets().load<engine::Template>(Const::STAGE_PATH + "1"); }

  // An instance of the level template in the scene.
  engine::SceneObject& placeLevel() { return scene().createInstance(*level()->root); }

  static std::vector<Item*> items(const engine::SceneObject& root) { return root.findAllInChildren<Item>(true); }

  // The horizontal view angle the game gives a view (box 40, shelf views 56.5, from 9 on 73).
  static float horizontalFov(int32_t camID) { return camID == 0 ? 40.f : camID <= 8 ? 56.5f : 73.f; }

  StoreContent content;
};
