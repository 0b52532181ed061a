#pragma once
// Owns the screens and is the one place that switches them. A switch raises the input blocker
// at once and, after a delay counted in real time, shows and hides the screens of the new
// state, refreshes the screen that comes up and lowers the blocker. Screens that do not exist
// (yet) are skipped.
//
//   UIManager::Instance()->UIState(UISTATE::WIN, 0);
#include "core/singleton_component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "ui/ui_state.h"

class UIGameplay;

class UIManager final : public SingletonComponent<UIManager> {
 public:
  engine::Ref<engine::SceneObject> canvas;         // parent of every screen
  engine::Ref<engine::SceneObject> loadingScreen;  // the loading screen
  engine::Ref<engine::SceneObject> mainMenu;
  engine::Ref<engine::SceneObject> gameplay;
  engine::Ref<engine::SceneObject> leave;
  engine::Ref<engine::SceneObject> win;
  engine::Ref<engine::SceneObject> shop;
  engine::Ref<engine::SceneObject> settings;
  engine::Ref<engine::SceneObject> raycast;  // the input blocker, up while a switch is pending
  engine::Ref<engine::SceneObject> transition;
  engine::Ref<engine::SceneObject> tutorial;
  engine::Ref<engine::SceneObject> order;
  engine::Ref<engine::SceneObject> result;
  engine::Ref<UIGameplay> uiGameplay;  // the gameplay screen's controller
  UISTATE currState = UISTATE::MENU;   // the state whose screens are showing
  bool canBuy = false;                 // the next skin is affordable and not every skin is owned

  // Switches to `state` after `duration` seconds of real time; even 0 waits for a later frame.
  void UIState(UISTATE state, float duration);
  // Shows (true) or hides (false) the input blocker.
  void RaycastTarget(bool act);

  void visitRefs(engine::RefVisitor& visit) override;

 private:
  // The delayed part of a switch.
  void Apply(UISTATE state);
};
