#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// The item at `used` made to hold a T, keeping its strings' storage when it already does.
template <class T>
T& nextItem(std::vector<UiItem>& items, size_t& used) {
  if (used == items.size()) items.emplace_back(std::in_place_type<T>);
  UiItem& item = items[used++];
  if (!std::holds_alternative<T>(item)) item.emplace<T>();
  return std::get<T>(item);
}

// How a control's own image shows its state.
struct Tint {
  Colour normal{1.f};
  Colour pressed{0.78f, 0.78f, 0.78f, 1.f};
  Colour disabled{0.78f, 0.78f, 0.78f, 0.5f};
};
constexpr Tint kTint{};

// The control (button, toggle, slider) on this object, with whether it acts on presses now.
struct Control {
  const Component* component = nullptr;
  bool interactable = true;
};

Control controlOn(const SceneObject& object) {
  if (auto* b = object.get<ui::Button>(); b && b->enabled()) return {b, b->interactable};
  if (auto* t = object.get<ui::Toggle>(); t && t->enabled()) return {t, t->interactable};
  if (auto* s = object.get<ui::Slider>(); s && s->enabled()) return {s, s->interactable};
  return {};
}

Colour tinted(const SceneObject& object, Colour colour, const Engine& engine) {
  const Control control = controlOn(object);
  if (!control.component) return colour;
  if (!control.interactable) return colour * kTint.disabled;
  auto* uiSystem = engine.find<ui::UiSystem>();
  if (uiSystem && uiSystem->pointer().held && uiSystem->pointer().pressed.get() == control.component)
    return colour * kTint.pressed;
  return colour * kTint.normal;
}

}  // namespace

SceneDrawer::SceneDrawer(Engine& engine) : engine_(engine) {}

void SceneDrawer::onAfterFrame() { fill(engine_.service<FrameDrawList>().list); }

void SceneDrawer::fill(DrawList& list) {
  list.particles.clear();
  list.light = light;
  fillCamera(list.camera);
  fillMeshes(list.meshes);
  fillUi(list.ui);
}

void SceneDrawer::fillCamera(CameraView& view) const {
  view = CameraView{};
  view.clearColour = clearColour;
  const Camera* camera = Camera::primary();
  if (!camera) return;
  view.view = camera->viewMatrix();
  view.projection = camera->projectionMatrix();
  view.position = camera->transform().position();
}

void SceneDrawer::fillMeshes(std::vector<MeshDraw>& out) {
  std::erase_if(meshes_, [](const Ref<MeshRenderer>& m) { return !m; });
  size_t used = 0;
  for (const Ref<MeshRenderer>& ref : meshes_) {
    const MeshRenderer* mesh = ref.get();
    if (!mesh->running()) continue;
    if (used == out.size()) out.emplace_back();
    mesh->describe(out[used++]);
  }
  out.resize(used);
}

void SceneDrawer::fillUi(std::vector<UiItem>& out) const {
  size_t used = 0;
  ui::forEachShownRect(engine_.scene(), [&](SceneObject& object, ui::Rect& rect) {
    addWidget(out, used, object, rect);
  });
  out.resize(used);
}

void SceneDrawer::addWidget(std::vector<UiItem>& out, size_t& used, const SceneObject& object,
                            const ui::Rect& rect) const {
  // Canvas units become pixels through the object's world scale (the canvas's scale
  // factor, and any scale tween on the way down).
  const Vec3 scale = glm::abs(object.transform().worldScale());
  if (const auto* image = object.get<ui::Image>(); image && image->enabled()) {
    const Colour colour = tinted(object, image->colour, engine_);
    if (colour.w > 0.f) {
      UiImage& item = nextItem<UiImage>(out, used);
      item.rect = rect.screenRect();
      item.colour = colour;
      item.cornerRadius = image->cornerRadius * std::min(scale.x, scale.y);
      item.sprite = image->sprite;
    }
  }
  if (const auto* text = object.get<ui::Text>(); text && text->enabled() && text->colour.w > 0.f) {
    UiText& item = nextItem<UiText>(out, used);
    item.rect = rect.screenRect();
    item.text = text->text;
    item.fontSize = text->fontSize * scale.y;
    item.colour = text->colour;
    item.hAlign = text->hAlign;
    item.vAlign = text->vAlign;
    item.bold = text->bold;
    item.wrap = text->wrap;
    item.rich = text->richText;
  }
}

void SceneDrawer::add(MeshRenderer& mesh) {
  if (std::find(meshes_.begin(), meshes_.end(), Ref<MeshRenderer>(mesh)) == meshes_.end()) meshes_.emplace_back(mesh);
}

void SceneDrawer::remove(MeshRenderer& mesh) {
  std::erase_if(meshes_, [&](const Ref<MeshRenderer>& m) { return !m || m.get() == &mesh; });
}

}  // namespace engine
