/*
 * Rebuilds a draw list from the live scene: camera, meshes, then UI. Mesh renderers register
 * through add and remove, which find their place by the slot number kept in the mesh itself.
 * Hiding a mesh leaves a hole that the next fill closes before it renumbers the slots. For the UI,
 * widgets arrive parent first, and a chain of drawn ancestors tells each one which control tints
 * it. Output vectors are overwritten from the front and cut to length at the end, so their storage
 * carries over between frames.
 */
#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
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
  // Emplacing destroys what the slot held, strings included, so it happens only when the kind of
  // item changes. Callers must then set every field, since a reused item still holds last frame's
  // values.
  if (!std::holds_alternative<T>(item)) item.emplace<T>();
  return std::get<T>(item);
}

// The control (button, toggle, slider) on this object, with whether it acts on presses now.
struct Control {
  const Component* component = nullptr;
  bool interactable = true;
};

// A disabled component is passed over, so a disabled button lets an enabled toggle on the same
// object be found. A control that is enabled but not interactable still counts, as it must grey
// out its widgets.
Control controlOn(const SceneObject& object) {
  if (auto* b = object.get<ui::Button>(); b && b->enabled()) return {b, b->interactable};
  if (auto* t = object.get<ui::Toggle>(); t && t->enabled()) return {t, t->interactable};
  if (auto* s = object.get<ui::Slider>(); s && s->enabled()) return {s, s->interactable};
  return {};
}

// The walk up the tree, for a widget whose parent was not drawn (it has no rectangle).
Control controlAbove(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (const Control c = controlOn(*o); c.component) return c;
    // The canvas object's own control is looked at before the walk stops, so it can still tint the
    // widgets below it.
    if (o->get<ui::Canvas>()) break;
  }
  return {};
}

// How a control's state changes its colours: pressed darkens; not interactable greys out
// halfway and fades.
constexpr float kPressedShade = 0.88f;
constexpr float kDisabledSaturation = 0.5f;
constexpr float kDisabledAlpha = 0.7f;

enum class Look : uint8_t { Normal, Pressed, Disabled };

// Not interactable wins over pressed. Pressed needs the pointer to be held and to have gone down
// on this very component, so other controls keep their normal look.
Look lookOf(const Component* control, bool interactable, const Engine& engine) {
  if (!control) return Look::Normal;
  if (!interactable) return Look::Disabled;
  auto* uiSystem = engine.find<ui::UiSystem>();
  if (uiSystem && uiSystem->pointer().held && uiSystem->pointer().pressed.get() == control) return Look::Pressed;
  return Look::Normal;
}

Colour tinted(Colour colour, Look look) {
  switch (look) {
    case Look::Normal:
      return colour;
    case Look::Pressed:
      return {Vec3(colour) * kPressedShade, colour.w};
    case Look::Disabled: {
      // Weighted brightness of the colour. Opaque red (1, 0, 0) gives a grey of 0.299, and mixing
      // halfway yields about (0.65, 0.15, 0.15) at alpha 0.7.
      const float grey = glm::dot(Vec3(colour), Vec3(0.299f, 0.587f, 0.114f));
      return {glm::mix(Vec3(grey), Vec3(colour), kDisabledSaturation), colour.w * kDisabledAlpha};
    }
  }
  return colour;
}

}  // namespace

SceneDrawer::SceneDrawer(Engine& engine) : engine_(engine) {}

void SceneDrawer::onAfterFrame() {
  if (fillsFrames) fill(engine_.service<FrameDrawList>().list);
}

void SceneDrawer::fill(DrawList& list) {
  list.particles.clear();
  list.light = light;
  fillCamera(list.camera);
  fillMeshes(list.meshes);
  fillUi(list.ui);
}

void SceneDrawer::fillCamera(CameraView& view) const {
  // Starts from defaults, so without a primary camera the view is still valid and shows the chosen
  // clear colour instead of last frame's camera.
  view = CameraView{};
  view.clearColour = clearColour;
  const Camera* camera = Camera::primary();
  if (!camera) return;
  view.view = camera->viewMatrix();
  view.projection = camera->projectionMatrix();
  view.position = camera->transform().position();
}

void SceneDrawer::fillMeshes(std::vector<MeshDraw>& out) {
  // Closes the holes of hidden meshes and of destroyed ones (whose references read empty).
  std::erase_if(meshes_, [](const Ref<MeshRenderer>& m) { return !m; });
  holes_ = 0;
  // Erasing moved the meshes down, so each gets its new place, counted from one. Without this,
  // listed() would fail for moved meshes and add() would enter them twice.
  for (size_t i = 0; i < meshes_.size(); ++i) meshes_[i]->drawSlot_ = i + 1;
  size_t used = 0;
  for (const Ref<MeshRenderer>& ref : meshes_) {
    const MeshRenderer* mesh = ref.get();
    // A listed mesh that is not running is skipped for this frame but keeps its place in the
    // order.
    if (!mesh->running()) continue;
    if (used == out.size()) out.emplace_back();
    mesh->describe(out[used++]);
  }
  out.resize(used);
}

void SceneDrawer::fillUi(std::vector<UiItem>& out) {
  size_t used = 0;
  // The chain holds raw object pointers, so it must not outlive the walk that filled it.
  controlChain_.clear();
  ui::forEachShownRect(engine_.scene(), [&](SceneObject& object, ui::Rect& rect) {
    addWidget(out, used, object, rect, controlOver(object));
  });
  out.resize(used);
}

// Widgets come parent first, so the chain holds the widget's drawn ancestors.
SceneDrawer::ControlLink SceneDrawer::controlOver(const SceneObject& object) {
  while (!controlChain_.empty() && controlChain_.back().object != object.parent()) controlChain_.pop_back();
  // Popping back to the parent leaves either the parent on top or an empty chain. Empty means the
  // parent was not drawn in this walk, and only then is the tree climbed.
  ControlLink link{&object};
  if (const Control own = controlOn(object); own.component) {
    link.control = own.component;
    link.interactable = own.interactable;
  } else if (!controlChain_.empty()) {
    // A canvas starts afresh: nothing above it shows through.
    if (controlChain_.back().control && !object.get<ui::Canvas>()) {
      link.control = controlChain_.back().control;
      link.interactable = controlChain_.back().interactable;
    }
  } else if (object.parent() && !object.get<ui::Canvas>()) {
    const Control above = controlAbove(*object.parent());
    link.control = above.component;
    link.interactable = above.interactable;
  }
  // Pushed even without a control, because children recognise their parent by this entry.
  controlChain_.push_back(link);
  return link;
}

void SceneDrawer::addWidget(std::vector<UiItem>& out, size_t& used, const SceneObject& object, const ui::Rect& rect,
                            const ControlLink& control) const {
  // Canvas units become pixels through the object's world scale (the canvas's scale
  // factor, and any scale tween on the way down).
  const Vec3 scale = glm::abs(object.transform().worldScale());
  // One look serves both image and text, so a button's label darkens and fades along with its
  // background.
  const Look look = lookOf(control.control, control.interactable, engine_);
  if (const auto* image = object.get<ui::Image>(); image && image->enabled()) {
    const Colour colour = tinted(image->colour, look);
    // A gradient image with a transparent base colour still shows if its top colour has some
    // alpha.
    const bool shown = colour.w > 0.f || (image->topColour && image->topColour->w > 0.f);
    if (shown) {
      UiImage& item = nextItem<UiImage>(out, used);
      // Corners stay round under uneven scaling by following the smaller axis: a scale of (2, 1)
      // leaves a radius of 10 at 10 pixels.
      const float unit = std::min(scale.x, scale.y);
      item.rect = rect.screenRect();
      item.colour = colour;
      item.cornerRadius = image->cornerRadius * unit;
      item.softness = image->softness * unit;
      item.topColour = image->topColour ? std::optional(tinted(*image->topColour, look)) : std::nullopt;
      item.sprite = image->sprite;
    }
  }
  if (const auto* text = object.get<ui::Text>(); text && text->enabled() && text->colour.w > 0.f) {
    UiText& item = nextItem<UiText>(out, used);
    item.rect = rect.screenRect();
    item.text = text->text;
    item.fontSize = text->fontSize * scale.y;
    item.colour = tinted(text->colour, look);
    item.hAlign = text->hAlign;
    item.vAlign = text->vAlign;
    item.bold = text->bold;
    item.wrap = text->wrap;
    item.rich = text->richText;
    item.minFontSize = text->minFontSize * scale.y;
    item.widget = text->layoutKey();
  }
}

bool SceneDrawer::listed(const MeshRenderer& mesh) const {
  // Slot 0 means not listed. The range and pointer checks reject a stale number, for example one
  // whose place now holds another mesh.
  return mesh.drawSlot_ > 0 && mesh.drawSlot_ <= meshes_.size() && meshes_[mesh.drawSlot_ - 1].get() == &mesh;
}

void SceneDrawer::add(MeshRenderer& mesh) {
  if (listed(mesh)) return;
  meshes_.emplace_back(mesh);
  mesh.drawSlot_ = meshes_.size();
}

void SceneDrawer::remove(MeshRenderer& mesh) {
  if (!listed(mesh)) return;
  // The entry is emptied rather than erased, so the slots of the other meshes stay valid until the
  // next fill.
  meshes_[mesh.drawSlot_ - 1].reset();
  mesh.drawSlot_ = 0;
  ++holes_;
}

}  // namespace engine
