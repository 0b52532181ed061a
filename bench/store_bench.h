#pragma once
// The store's game, booted on the main scene of the real content, for the gameplay benchmarks:
// an engine on a portrait phone screen (1080 x 1920) on the virtual clock, quiet.
#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "templates/store/main_scene.h"
#include "testkit/store_session.h"

namespace store_bench {

constexpr double kFrame = 1.0 / 60;

// A fresh engine with the main scene booted and the first level loaded; nullptr if the boot
// failed (no content beside the program).
inline std::unique_ptr<engine::Engine> bootedStore() {
  engine::Log::setEcho(false);
  engine::EngineOptions options;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  auto made = std::make_unique<engine::Engine>(options);
  buildMainScene(*made);
  made->step(kFrame);
  if (!bootStore(*made) || !GameManager::Instance()->levelController) return nullptr;
  return made;
}

inline size_t objectsIn(const engine::SceneObject& root) {
  size_t n = 0;
  root.visit(true, [&](const engine::SceneObject&) { return ++n, true; });
  return n;
}

inline size_t sceneObjects(engine::Scene& scene) {
  size_t n = 0;
  for (const auto& root : scene.roots()) n += objectsIn(*root);
  return n;
}

}  // namespace store_bench
