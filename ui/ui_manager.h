#pragma once
// Starts the game and owns every screen. The boot routine (Preload) makes the twelve screens, the
// pause dialog and the saving banner's layer under the canvas while the loading bar fills, runs
// the managers' preloads, sets up the settings dialog, the pause dialog and the shop, spawns the
// current order's products, then shows the main menu and starts the music.
//
// After the boot it is the one place that switches screens. A switch raises the input blocker
// at once and, after a delay counted in real time, shows and hides the screens of the new
// state, refreshes the screen that comes up and lowers the blocker. Screens that do not exist
// (yet) are skipped. Each frame it answers the Back key in the menu, quit and settings states.
//
//   UIManager::Instance()->UIState(UISTATE::WIN, 0);
#include "core/singleton_component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "gameplay/play_screens.h"
#include "ui/ui_state.h"

class UIGameplay;
class UILeave;
class UILoading;
class UIMenu;
class UIOrder;
class UIPause;
class UIResult;
class UISettings;
class UIShop;
class UITransition;
class UIWin;

class UIManager final : public SingletonComponent<UIManager, PlayScreens> {
 public:
  // --- What gameplay tells the screens (PlayScreens): passed on to the gameplay screen, and the
  // end of an order as a state switch (WIN, or LOSE, which switches no screen).
  void ShowOrderEnd(bool won) override;
  void ShowGameplay(bool shown) override;
  void UpdateWrong(bool act) override;
  void NextPhaseUI(int32_t camID) override;
  void NextPhase(bool act) override;
  void UpdateUI() override;
  void DisableTutorial() override;

  // The pause dialog's template, beside the twelve screens.
  static inline const char* const kPauseTemplate = "Pause";
  // The boot's share of the loading a platform shows; the rest is the main menu coming up.
  static constexpr float kBootShare = 0.9f;
  // The layer over every screen with the banner shown while progress cannot be saved.
  static inline const char* const kSavingBannerTemplate = "SavingBanner";

  engine::Ref<engine::SceneObject> canvas;         // parent of every screen
  engine::Ref<engine::SceneObject> loadingScreen;  // the loading screen; made by the boot when empty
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
  engine::Ref<engine::SceneObject> pause;  // the pause dialog
  engine::Ref<engine::SceneObject> savingBanner;  // over every screen but the loading screen
  engine::Ref<UIGameplay> uiGameplay;      // the gameplay screen's controller
  engine::Ref<UISettings> uiSettings;      // the settings dialog's; the pause dialog reads its switches
  engine::Ref<UIPause> uiPause;
  UISTATE currState = UISTATE::MENU;  // the state whose screens are showing
  bool canBuy = false;                // the next skin is affordable and not every skin is owned
  bool bootOnBegin = true;            // off: the boot waits for Init (scenes that drive it themselves)

  // Starts the boot (also done when the component begins); a second call does nothing.
  void Init();
  // The boot routine.
  engine::Routine Preload();
  // Switches to `state` after `duration` seconds of real time; even 0 waits for a later frame.
  void UIState(UISTATE state, float duration);
  // The level-reload transition (Continue, Retry, Home): covers the screen, rebuilds the level
  // scene, shows the main menu. Does not raise the input blocker.
  void StartTransition(float delay, bool loadStage);
  // The state transition (into the gameplay or the result screen), behind the input blocker.
  void StartTransition(UISTATE state);
  // Shows (true) or hides (false) the input blocker.
  void RaycastTarget(bool act);
  // Shows the tutorial overlay for true; false does nothing.
  void SetActiveTutorial(bool act);
  // The pause button: shows the pause dialog over the order and stops game time.
  void OpenPause();
  // The player is back after leaving the game (Application's sleep): an order in play waits
  // under the pause dialog, whose countdown gives them time to find their place.
  void PauseAfterSleep();

  // The boot's switch to the main menu has run (the Back key waits for it).
  bool BootDone() const { return bootDone_; }
  // The boot stopped on an error (shown on the loading screen).
  bool BootFailed() const { return bootFailed_; }

  void onBegin() override;
  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  // The delayed part of a switch.
  void Apply(UISTATE state);
  void Back();
  // Makes the template X under the canvas into `field` (inactive, or active for the loading
  // screen); waits for the loader.
  engine::Routine LoadScreen(const char* name, engine::Ref<engine::SceneObject> UIManager::*field, bool active);
  void StopBoot(const std::string& why);

  engine::Ref<UILoading> uiLoading;
  engine::Ref<UIMenu> uiMenu;
  engine::Ref<UILeave> uiLeave;
  engine::Ref<UIWin> uiWin;
  engine::Ref<UITransition> uiTransition;
  engine::Ref<UIShop> uiShop;
  engine::Ref<UIOrder> uiOrder;
  engine::Ref<UIResult> uiResult;
  bool bootStarted_ = false;
  bool bootMenuAsked_ = false;  // the boot has asked for the main menu
  bool bootDone_ = false;
  bool bootFailed_ = false;
};
