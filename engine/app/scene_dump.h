#pragma once
// Scene objects as JSON for the automation driver's dump: what a tester reads off a screen.
//   {"name", "active", "position": [x, y, z] (world),
//    "rect": {"x", "y", "w", "h"} and "interactable" (shown UI widgets, screen pixels),
//    "texts": [...] (plain texts), "on" (toggles), "children": [...]}
// Hidden objects are left out with everything below them.
#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;

nlohmann::json dumpObject(SceneObject& object);
// Every root, in order.
nlohmann::json dumpScene(const Scene& scene);

}  // namespace engine
