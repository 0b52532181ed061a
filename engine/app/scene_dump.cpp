/*
 * Walks scene objects depth first and builds nested JSON from them. Both entry points gather the
 * shown UI widgets once into a map and pass it down, so each object finds its rectangle by lookup
 * rather than by a new search.
 */
#include "engine/app/scene_dump.h"

#include <unordered_map>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/visual.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using ShownWidgets = std::unordered_map<const SceneObject*, UiWidgetInfo>;

// Entries whose object is gone are skipped; for a repeated object emplace keeps the first.
ShownWidgets shownWidgets() {
  ShownWidgets shown;
  for (auto& info : uiWidgets())
    if (const SceneObject* o = info.object.get()) shown.emplace(o, std::move(info));
  return shown;
}

// Optional keys are left out rather than written empty, so a reader must test for them. Inactive
// objects still appear, with "active" false.
Json describe(SceneObject& object, const ShownWidgets& shown) {
  const Vec3 p = object.transform().position();
  Json node = {{"name", object.name()}, {"active", object.activeInScene()}, {"position", {p.x, p.y, p.z}}};
  if (auto it = shown.find(&object); it != shown.end()) {
    const ScreenRect& r = it->second.rect;
    node["rect"] = {{"x", r.position.x}, {"y", r.position.y}, {"w", r.size.x}, {"h", r.size.y}};
    node["interactable"] = it->second.interactable;
  }
  Json texts = Json::array();
  for (const ui::Text* text : object.getAll<ui::Text>()) texts.push_back(text->plainText());
  if (!texts.empty()) node["texts"] = std::move(texts);
  if (const auto* toggle = object.get<ui::Toggle>()) node["on"] = toggle->on();
  Json children = Json::array();
  for (const auto& child : object.children())
    if (!child->hidden && !child->isDestroyPending()) children.push_back(describe(*child, shown));
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

}  // namespace

// Only children are filtered: the object asked for is dumped even when hidden.
Json dumpObject(SceneObject& object) {
  Json node = describe(object, shownWidgets());
  node["path"] = object.path();
  return node;
}

Json dumpScene(const Scene& scene) {
  const ShownWidgets shown = shownWidgets();
  Json roots = Json::array();
  for (const auto& root : scene.roots())
    if (!root->hidden && !root->isDestroyPending()) roots.push_back(describe(*root, shown));
  return roots;
}

}  // namespace engine
