#pragma once
// The pointer and the Back key. Backends and the automation driver push platform events;
// they are handled at the start of the next frame, in order. One pointer only: a second
// finger's press while the first is held is ignored.
//
// A press goes to the UI first; if no widget takes it, the nearest solid collider under
// the pointer, along the main camera's ray, is pressed: every component of its object gets
// onPress. While the pointer stays down that object gets onDrag once a frame (not in the
// frames of the press and of the release), and onRelease when the pointer is lifted,
// wherever the pointer is by then. Moves and releases always go to the UI as well.
// Every key reads as "went down" in the frame its event is handled.
#include <functional>
#include <vector>

#include "engine/input/platform_events.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/service.h"

namespace engine {

class Engine;
class SceneObject;
class Component;

class Input final : public System {
 public:
  // Where pointer events reach the UI; the UI's own routing unless replaced.
  struct UiRouter {
    std::function<bool(Vec2)> down;  // true: the UI took the press
    std::function<void(Vec2)> move;
    std::function<void(Vec2)> up;
  };

  explicit Input(Engine& engine);

  void push(const PlatformEvent& event);
  void pointerDown(Vec2 screenPx) { push(PointerEvent{PointerPhase::Down, screenPx}); }
  void pointerMove(Vec2 screenPx) { push(PointerEvent{PointerPhase::Move, screenPx}); }
  void pointerUp(Vec2 screenPx) { push(PointerEvent{PointerPhase::Up, screenPx}); }
  void pressBack() { push(KeyEvent{Key::Back}); }

  // The state after this frame's events.
  Vec2 pointerPosition() const { return position_; }
  bool pointerHeld() const { return held_; }
  bool pointerWentDown() const { return wentDown_; }
  bool pointerWentUp() const { return wentUp_; }
  bool backWentDown() const { return keyWentDown(Key::Back); }
  // Any key pressed this frame, the Back key included.
  bool keyWentDown(Key key) const;
  // The object whose collider took the press being held; nullptr otherwise.
  SceneObject* pressedObject() const { return pressed_.get(); }

  void setUiRouter(UiRouter router) { ui_ = std::move(router); }

  void onInput() override;

 private:
  void handle(const PointerEvent& e);
  Ref<SceneObject> pick(Vec2 screenPx) const;

  Engine& engine_;
  UiRouter ui_;
  std::vector<PlatformEvent> queue_;     // events pushed since the last frame
  std::vector<PlatformEvent> handling_;  // this frame's, while they are handled
  Vec2 position_{0.f};
  bool held_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
  std::vector<Key> keysDown_;  // keys that went down this frame
  bool pressedThisFrame_ = false;
  Ref<SceneObject> pressed_;
  std::vector<Ref<Component>> listeners_;  // the pressed object's components, for its hooks
};

}  // namespace engine
