#include "engine/input/input.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/physics/physics.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_input.h"

namespace engine {
namespace {

// Calls `hook` on every live component of `object`; hooks may add, remove or destroy
// components meanwhile. `buffer` keeps its storage from call to call, so a drag frame
// allocates nothing; it is taken out while in use, so a hook that reaches input again gets one
// of its own.
template <class Hook>
void notifyAll(SceneObject& object, std::string_view what, std::vector<Ref<Component>>& buffer, Hook hook) {
  std::vector<Ref<Component>> listeners = std::move(buffer);
  listeners.clear();
  for (const auto& c : object.components()) listeners.emplace_back(c.get());
  for (auto& ref : listeners)
    if (Component* c = ref.get(); c && c->running())
      guarded(what, [c] { return c->describe(); }, [&] { hook(*c); });
  buffer = std::move(listeners);
}

}  // namespace

Input::Input(Engine& engine)
    : engine_(engine),
      ui_{[](Vec2 p) { return uiPointerDown(p); }, [](Vec2 p) { uiPointerMove(p); },
          [](Vec2 p) { uiPointerUp(p); }} {}

void Input::push(const PlatformEvent& event) {
  if (std::holds_alternative<PointerEvent>(event) || std::holds_alternative<KeyEvent>(event))
    queue_.push_back(event);
}

bool Input::keyWentDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::onInput() {
  wentDown_ = wentUp_ = pressedThisFrame_ = false;
  keysDown_.clear();
  const bool heldBefore = held_;
  // Hooks may push more events; those wait for the next frame. The two lists trade places and
  // keep their storage, so a frame allocates nothing for its events.
  handling_.swap(queue_);
  for (const auto& event : handling_) {
    if (const auto* p = std::get_if<PointerEvent>(&event)) {
      handle(*p);
    } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
      keysDown_.push_back(k->key);
    }
  }
  handling_.clear();
  if (heldBefore && held_ && !pressedThisFrame_)
    if (SceneObject* o = pressed_.get()) notifyAll(*o, "onDrag", listeners_, [](Component& c) { c.onDrag(); });
}

void Input::handle(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down: {
      if (held_) return;  // another finger
      held_ = true;
      wentDown_ = true;
      pressedThisFrame_ = true;
      position_ = e.position;
      pressed_.reset();
      if (ui_.down && ui_.down(e.position)) return;
      pressed_ = pick(e.position);
      if (SceneObject* o = pressed_.get()) notifyAll(*o, "onPress", listeners_, [](Component& c) { c.onPress(); });
      return;
    }
    case PointerPhase::Move:
      position_ = e.position;
      if (ui_.move) ui_.move(e.position);
      return;
    case PointerPhase::Up: {
      if (!held_) return;
      held_ = false;
      wentUp_ = true;
      position_ = e.position;
      if (ui_.up) ui_.up(e.position);
      Ref<SceneObject> released = std::move(pressed_);
      pressed_.reset();
      if (SceneObject* o = released.get()) notifyAll(*o, "onRelease", listeners_, [](Component& c) { c.onRelease(); });
      return;
    }
  }
}

Ref<SceneObject> Input::pick(Vec2 screenPx) const {
  Camera* camera = Camera::primary();
  Physics* physics = engine_.find<Physics>();
  if (!camera || !physics) return {};
  const Ray ray = camera->rayThrough(screenPx);
  const auto hit = physics->castPress(ray, camera->farPlane - camera->nearPlane);
  return hit ? hit->object : Ref<SceneObject>();
}

}  // namespace engine
