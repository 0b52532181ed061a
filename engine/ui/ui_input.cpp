/*
 * Turns pointer events in screen pixels into clicks, flips and slider drags, and reports the shown
 * widgets. A press runs hitAt(), which finds the topmost widget that takes presses and climbs from
 * it to a control; the outcome is kept in the UiSystem's pointer until release or cancel. Moves
 * drag the stored control, and a release acts on it only if the same control is hit again. Hit
 * tests and widget queries refresh the canvases before measuring.
 */
#include "engine/ui/ui_input.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

using ui::Button;
using ui::Slider;
using ui::Toggle;

bool contains(const ScreenRect& r, Vec2 p) {
  return p.x >= r.position.x && p.y >= r.position.y && p.x < r.position.x + r.size.x &&
         p.y < r.position.y + r.size.y;
}

bool live(const Component& c) { return c.enabled() && !c.isDestroyPending(); }

// The button, toggle or slider on this object, if one is enabled.
Component* controlOn(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (!live(*c)) continue;
    if (dynamic_cast<Button*>(c.get()) || dynamic_cast<Toggle*>(c.get()) || dynamic_cast<Slider*>(c.get()))
      return c.get();
  }
  return nullptr;
}

bool takesPresses(const SceneObject& object) {
  // A control counts even when it is not interactable, so it still blocks what lies behind it.
  if (controlOn(object)) return true;
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<ui::Visual*>(c.get()); g && live(*g) && g->takesPresses) return true;
  return false;
}

bool interactable(const Component& control) {
  if (auto* b = dynamic_cast<const Button*>(&control)) return b->interactable;
  if (auto* t = dynamic_cast<const Toggle*>(&control)) return t->interactable;
  if (auto* s = dynamic_cast<const Slider*>(&control)) return s->interactable;
  return false;
}

// From the widget hit up to the canvas, the first control.
Component* controlFor(SceneObject& hit) {
  for (SceneObject* o = &hit; o; o = o->parent()) {
    if (Component* c = controlOn(*o)) return c;
    // Tested after controlOn(), so a control on the canvas object itself is still found.
    if (o->get<ui::Canvas>()) break;
  }
  return nullptr;
}

struct Hit {
  SceneObject* object = nullptr;  // the topmost press-taking widget
  Component* control = nullptr;   // where the press goes from there
};

Scene& uiScene() { return Engine::current().scene(); }
ui::UiSystem& uiSystem() { return Engine::current().service<ui::UiSystem>(); }

Hit hitAt(Vec2 p) {
  uiSystem().refreshCanvases();
  Hit hit;
  ui::forEachShownRect(uiScene(), [&](SceneObject& o, ui::Rect& r) {
    // Rectangles come back to front, so a later match replaces the one before and the last is the
    // topmost.
    if (takesPresses(o) && contains(r.screenRect(), p)) hit.object = &o;
  });
  if (hit.object) hit.control = controlFor(*hit.object);
  return hit;
}

void act(Component& control) {
  if (!interactable(control) || !control.running()) return;
  if (auto* b = dynamic_cast<Button*>(&control)) b->click();
  if (auto* t = dynamic_cast<Toggle*>(&control)) t->flip();
}

void drag(Component* control, Vec2 p) {
  if (auto* s = dynamic_cast<Slider*>(control); s && s->interactable && s->running()) s->dragTo(p);
}

UiWidgetInfo describe(SceneObject& o, const ui::Rect& r) {
  UiWidgetInfo info;
  info.object = Ref<SceneObject>(o);
  info.rect = r.screenRect();
  if (auto* text = o.get<ui::Text>()) info.text = text->plainText();
  info.takesPresses = takesPresses(o);
  // Only this object's own control counts, so a label inside a button is not reported as
  // interactable itself.
  const Component* control = controlOn(o);
  info.interactable = control && interactable(*control);
  return info;
}

}  // namespace

bool uiPointerDown(Vec2 screenPx) {
  auto& pointer = uiSystem().pointer();
  const Hit hit = hitAt(screenPx);
  // Held with an empty control means that a blocker took the press: moves and the release are
  // still reported as taken, but nothing acts.
  pointer.held = hit.object != nullptr;
  pointer.pressed = Ref<Component>(hit.control);
  if (pointer.held) drag(hit.control, screenPx);
  return pointer.held;
}

bool uiPointerMove(Vec2 screenPx) {
  auto& pointer = uiSystem().pointer();
  if (pointer.held) drag(pointer.pressed.get(), screenPx);
  return pointer.held;
}

bool uiPointerUp(Vec2 screenPx) {
  auto& pointer = uiSystem().pointer();
  if (!pointer.held) return false;
  Component* pressed = pointer.pressed.get();
  // Cleared before act(), so handlers run with the pointer already free.
  pointer = {};
  // Controls are compared, not the widgets hit, so pressing on a button's label and releasing on
  // its background still clicks.
  if (pressed && hitAt(screenPx).control == pressed) act(*pressed);
  return true;
}

void uiPointerCancel() { uiSystem().pointer() = {}; }

std::vector<UiWidgetInfo> uiWidgets() {
  uiSystem().refreshCanvases();
  std::vector<UiWidgetInfo> out;
  ui::forEachShownRect(uiScene(), [&](SceneObject& o, ui::Rect& r) { out.push_back(describe(o, r)); });
  return out;
}

std::vector<UiWidgetInfo> uiWidgetsAt(Vec2 screenPx) {
  std::vector<UiWidgetInfo> out;
  // Inserting at the front turns back to front into topmost first: A, B, C becomes C, B, A.
  for (auto& w : uiWidgets())
    if (contains(w.rect, screenPx)) out.insert(out.begin(), std::move(w));
  return out;
}

Ref<SceneObject> uiPressTargetAt(Vec2 screenPx) {
  const Hit hit = hitAt(screenPx);
  return Ref<SceneObject>(hit.control ? &hit.control->object() : hit.object);
}

std::optional<ScreenRect> uiScreenRect(const SceneObject& object) {
  auto* r = object.get<ui::Rect>();
  if (!r) return std::nullopt;
  uiSystem().refreshCanvases();
  return r->screenRect();
}

}  // namespace engine
