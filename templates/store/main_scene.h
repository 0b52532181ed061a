#pragma once
// The game's main scene: the main camera at the menu view; each manager on an object of its own;
// the UI canvas (designed for 1080 x 1920, fitted to the screen); and everything the game driver
// takes from the scene, placed from the store layout: the parent of the level scene, the camera
// and cart pose of every view (indexed by camID, entry 0 the box), the menu and packing poses,
// the five spawn points before the menu camera, the drop points in the cart under one holder,
// the six cart models and the turning cart preview of the shop.
#include "engine/assets.h"
#include "engine/scene_object.h"
#include "templates/store/store_content.h"

namespace engine {
class Engine;
}

inline constexpr const char* kMainScenePath = "Scenes/Main";

// Fills `root` with the main scene; the cart models come from `assets` (see store_templates.h).
void buildMainSceneTemplate(engine::SceneObject& root, const StoreContent& content, engine::Assets& assets);

// Registers the game's templates where missing, then makes the main scene in the engine's scene,
// with the store's light and sky. Once per engine, before the first frame.
engine::SceneObject& buildMainScene(engine::Engine& engine);
