/*
 * Runs the boot as one routine and, after it, turns each requested state into a set of screen
 * changes. Preload fills the screen fields one by one through LoadScreen, then looks up the
 * controllers on them, and ends by asking for the menu through the same UIState that everything
 * else uses. UIState only raises the input blocker and schedules; Apply does the work later from a
 * per-state table, records currState and lowers the blocker. The boot flags tie the two together:
 * the Back key stays dead until Apply has run the menu switch that the boot asked for.
 */
#include "ui/ui_manager.h"

#include <vector>
#include <utility>

#include "core/audio_manager.h"
#include "core/chronos.h"
#include "core/const.h"
#include "core/debug_log.h"
#include "core/pre_loader.h"
#include "data/stage_manager.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "gameplay/game_manager.h"
#include "services/ads_manager.h"
#include "ui/screen_helpers.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_leave.h"
#include "ui/ui_loading.h"
#include "ui/ui_menu.h"
#include "ui/ui_order.h"
#include "ui/ui_pause.h"
#include "ui/ui_result.h"
#include "ui/ui_settings.h"
#include "ui/ui_shop.h"
#include "ui/ui_transition.h"
#include "ui/ui_win.h"

namespace {

using Screen = engine::Ref<engine::SceneObject> UIManager::*;

// What the delayed part of a switch does for one state, in this order: the interstitial, the
// refresh of the screen that comes up, the time scale back to 1, then the screens shown (true)
// and hidden (false).
using Refresh = void (*)(UIManager&);

struct StateSteps {
  bool interstitial = false;
  Refresh refresh = nullptr;  // the EnableUI of the screen that comes up
  bool resumeTime = false;
  // Members are named by pointer to member, so one static table serves the manager and each field
  // is read at switch time, after the boot has filled it.
  std::vector<std::pair<Screen, bool>> screens;
};

// Refreshes the screen through its controller; nothing when either is missing.
template <class T>
void Enable(const engine::Ref<engine::SceneObject>& screen) {
  // The controller is looked up on the screen at every refresh, so these states do not depend on
  // the controller fields that Preload fills late.
  if (engine::Ref<T> c = PreLoader::Get<T>(screen.get())) c->EnableUI();
}

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid. A state without a table gets kNone: Apply then touches no screen but
// still records the state and lowers the blocker.
const StateSteps& StepsOf(UISTATE state) {
  static const StateSteps kNone{};
  // The menu clears away nearly everything, whatever state came before. The order board, tutorial
  // and transition are not listed, so this switch leaves them as they are.
  static const StateSteps kMenu{.refresh = [](UIManager& m) { Enable<UIMenu>(m.mainMenu); },
                                .screens = {{&UIManager::loadingScreen, false},
                                            {&UIManager::leave, false},
                                            {&UIManager::mainMenu, true},
                                            {&UIManager::gameplay, false},
                                            {&UIManager::shop, false},
                                            {&UIManager::settings, false},
                                            {&UIManager::win, false},
                                            {&UIManager::result, false},
                                            {&UIManager::pause, false}}};
  // Nothing is hidden here, nor for the settings and the shop: the screen that was up stays active
  // underneath.
  static const StateSteps kLeave{.screens = {{&UIManager::leave, true}}};
  // The gameplay screen itself has no entry: showing it goes through ShowGameplay. The order board
  // is put away here, since the menu's table does not do it.
  static const StateSteps kInGame{.refresh = [](UIManager& m) { if (m.uiGameplay) m.uiGameplay->EnableUI(); },
                                  .resumeTime = true,
                                  .screens = {{&UIManager::win, false},
                                              {&UIManager::mainMenu, false},
                                              {&UIManager::shop, false},
                                              {&UIManager::order, false}}};
  static const StateSteps kSettings{.screens = {{&UIManager::settings, true}}};
  static const StateSteps kWin{.interstitial = true,
                               .refresh = [](UIManager& m) { Enable<UIWin>(m.win); },
                               .resumeTime = true,
                               .screens = {{&UIManager::gameplay, false}, {&UIManager::win, true}}};
  static const StateSteps kShop{.refresh = [](UIManager& m) { Enable<UIShop>(m.shop); },
                                .screens = {{&UIManager::shop, true}}};
  static const StateSteps kOrder{.refresh = [](UIManager& m) { Enable<UIOrder>(m.order); },
                                 .screens = {{&UIManager::order, true}, {&UIManager::mainMenu, false}}};
  static const StateSteps kResult{.refresh = [](UIManager& m) { Enable<UIResult>(m.result); },
                                  .screens = {{&UIManager::result, true}, {&UIManager::win, false}}};
  switch (state) {
    case UISTATE::MENU: return kMenu;
    case UISTATE::LEAVE: return kLeave;
    case UISTATE::INGAME: return kInGame;
    case UISTATE::SETTINGS: return kSettings;
    case UISTATE::WIN: return kWin;
    case UISTATE::SHOP: return kShop;
    case UISTATE::ORDER: return kOrder;
    case UISTATE::RESULT: return kResult;
    case UISTATE::LOSE: break;  // no screen belongs to it
  }
  return kNone;
}

}  // namespace

// The environment and the blocker change at once, the screens only when Apply runs. Each call
// schedules its own Apply; a later call does not cancel an earlier one.
void UIManager::UIState(UISTATE state, float duration) {
  if (engine::Ref<GameManager> game = GameManager::Instance(); game && game->environment)
    game->environment->setActive(true);
  RaycastTarget(true);
  engine::Ref<UIManager> self(this);
  // Real time, because a switch may be asked for while timeScale is 0 and would otherwise never
  // arrive. The callback holds a Ref and tests it, since the manager may be gone by then.
  Chronos::WaitOnRealtimeSecond([self, state] { if (self) self->Apply(state); }, duration);
}

// A refresh still sees the previous currState, which changes only once the screens have been
// switched.
void UIManager::Apply(UISTATE state) {
  const StateSteps& steps = StepsOf(state);
  if (steps.interstitial)
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowInterstitial();
  // The refresh comes before the screen is shown, so that it appears with its new content rather
  // than the old.
  if (steps.refresh) steps.refresh(*this);
  if (steps.resumeTime) engine::clocks().timeScale = 1;
  for (const auto& [screen, show] : steps.screens)
    if (const engine::Ref<engine::SceneObject>& object = this->*screen) object->setActive(show);
  // Set even when no screen changed. After LOSE this is what keeps PauseAfterSleep from opening
  // the pause dialog, as it acts in INGAME only.
  currState = state;
  // A menu switch counts as the end of the boot only after Preload has asked for it. The test also
  // holds on later returns to the menu, which merely set the flag and report 1 again.
  if (state == UISTATE::MENU && bootMenuAsked_) {
    bootDone_ = true;
    engine::Engine::current().service<engine::Application>().reportLoading(1);
  }
  // Lowered last, so that no press reaches a half-switched set of screens.
  RaycastTarget(false);
}

void UIManager::onBegin() {
  engine::Ref<UIManager> self(this);
  // Only waking up matters: the callback ignores the moment the game goes to sleep.
  engine::Engine::current().service<engine::Application>().onSleepChange([self](bool asleep) {
    if (self && !asleep) self->PauseAfterSleep();
  });
  if (bootOnBegin) Init();
}

void UIManager::Init() {
  // The flag is set before the routine starts and is never cleared, so a boot that failed is not
  // started again by another Init.
  if (bootStarted_) return;
  bootStarted_ = true;
  startRoutine(Preload());
}

// The target is a pointer to member because the object exists only when the loader calls back.
// Once the await returns, the caller can read the field; one that stayed empty is skipped by the
// later null tests.
engine::Routine UIManager::LoadScreen(const char* name, engine::Ref<engine::SceneObject> UIManager::*field, bool active) {
  // Named, not a temporary in the await: the compiler mishandles those.
  engine::Ref<UIManager> self(this);
  PreLoader::Callback keep = [self, field](engine::SceneObject* made) {
    if (self) self.get()->*field = made;
  };
  std::string path = Const::UI_PATH + name;
  engine::Routine load = PreLoader::Load(std::move(path), std::move(keep), canvas.get(), active);
  co_await load;
}

// Every load is awaited before the next begins, so the screens are made under the canvas in the
// order written here.
engine::Routine UIManager::Preload() {
  // 1-2. The loading screen first, so that the bar shows the rest.
  if (!loadingScreen)
    co_await LoadScreen("Loading", &UIManager::loadingScreen, true);
  else
    loadingScreen->setActive(true);
  // Needed before the first advance, which does nothing without this controller.
  uiLoading = PreLoader::Get<UILoading>(loadingScreen.get());
  // The platform's own bar, where it shows one, follows the boot's; the last share is the
  // menu's coming up.
  auto advance = [this](float v) {
    if (!uiLoading) return;
    uiLoading->AddLoadingBar(v);
    // The boot's advances are seven of 0.1 and one of 0.3, together 1. After the 0.3 step the bar
    // holds 0.9 and the platform is told 0.81; after the last it is told 0.9, and Apply reports
    // the full 1 with the menu.
    engine::Engine::current().service<engine::Application>().reportLoading(uiLoading->CurrValue() * kBootShare);
  };
  advance(0.1f);
  // Made inactive, like the screens after it; the state tables bring them up later.
  co_await LoadScreen("MainMenu", &UIManager::mainMenu, false);
  // 3. Over the main menu.
  if (loadingScreen) loadingScreen->moveToLast();
  co_await LoadScreen("Order", &UIManager::order, false);
  co_await LoadScreen("Gameplay", &UIManager::gameplay, false);
  co_await LoadScreen("Tutorial", &UIManager::tutorial, false);
  advance(0.1f);
  co_await LoadScreen("Shop", &UIManager::shop, false);
  co_await LoadScreen("Settings", &UIManager::settings, false);
  co_await LoadScreen("Win", &UIManager::win, false);
  co_await LoadScreen("Result", &UIManager::result, false);
  advance(0.1f);
  co_await LoadScreen("Leave", &UIManager::leave, false);
  co_await LoadScreen(kPauseTemplate, &UIManager::pause, false);
  co_await LoadScreen("Transition", &UIManager::transition, false);
  co_await LoadScreen("Raycast", &UIManager::raycast, false);
  // The one layer here that is made active, and made after the other screens. The loading screen
  // is then moved in front of it.
  co_await LoadScreen(kSavingBannerTemplate, &UIManager::savingBanner, true);
  // The loading screen stays over every other screen until it closes.
  if (loadingScreen) loadingScreen->moveToLast();

  // 13. The controllers.
  advance(0.1f);
  // Controllers are fetched only now that their screens exist. Until this point the calls that go
  // through these fields do nothing.
  uiMenu = PreLoader::Get<UIMenu>(mainMenu.get());
  uiGameplay = PreLoader::Get<UIGameplay>(gameplay.get());
  uiLeave = PreLoader::Get<UILeave>(leave.get());
  uiWin = PreLoader::Get<UIWin>(win.get());
  advance(0.1f);
  uiShop = PreLoader::Get<UIShop>(shop.get());
  uiSettings = PreLoader::Get<UISettings>(settings.get());
  uiTransition = PreLoader::Get<UITransition>(transition.get());
  uiResult = PreLoader::Get<UIResult>(result.get());
  uiOrder = PreLoader::Get<UIOrder>(order.get());
  uiPause = PreLoader::Get<UIPause>(pause.get());
  advance(0.1f);
  co_await engine::nextFixedStep();
  // 14.
  advance(0.3f);
  co_await engine::nextFixedStep();

  // 15-17. The managers' preloads, one after another.
  if (engine::Ref<AudioManager> audio = AudioManager::Instance()) co_await audio->Preload();
  if (engine::Ref<GameManager> game = GameManager::Instance()) co_await game->Preload();
  engine::Ref<StageManager> stages = StageManager::Instance();
  if (stages) co_await stages->PreLoad();
  // A missing stage manager stops the boot just like a failed one. Returning here leaves
  // bootMenuAsked_ false, so bootDone_ stays false and the Back key keeps quiet.
  if (!stages || stages->BootFailed()) {
    StopBoot(stages && stages->BootError() ? *stages->BootError() : "the stage manager is missing from the scene");
    co_return;
  }

  // 18. Settings first: the pause dialog reads their switches.
  if (uiSettings) uiSettings->Init();
  if (uiPause) uiPause->Init();
  if (uiShop) co_await uiShop->Init();

  // 19-21.
  advance(0.1f);
  co_await engine::waitSeconds(1);
  // Started, not awaited: the closing animation plays while the switch to the menu is being
  // counted down.
  if (uiLoading) startRoutine(uiLoading->_FadeAnimation());
  if (engine::Ref<GameManager> game = GameManager::Instance()) game->SpawnOrderItems();
  // Must be set before the switch runs, or Apply would not take it for the end of the boot.
  bootMenuAsked_ = true;
  UIState(UISTATE::MENU, 0.4f);
  // The same 0.4 as the switch above, so that the music starts at about the time the menu comes
  // up.
  co_await engine::waitSeconds(0.4);
  if (engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlayBGM(BGM::BGM);
}

// Reporting 1 here does not mean the boot succeeded: bootFailed_ is set and bootDone_ is left
// alone.
void UIManager::StopBoot(const std::string& why) {
  bootFailed_ = true;
  DebugLog::LogError("UIManager: the boot stopped: " + why);
  if (uiLoading) uiLoading->ShowError(why);
  // The loading screen now says why: a platform's own bar gives way to it.
  engine::Engine::current().service<engine::Application>().reportLoading(1);
}

void UIManager::StartTransition(float delay, bool loadStage) {
  screens::SetActive(transition, true);
  // The controller takes these two arguments in the opposite order. The overlay is made inactive
  // by the boot, hence the activation first.
  if (uiTransition) uiTransition->StartTransition(loadStage, delay);
}

void UIManager::StartTransition(UISTATE state) {
  screens::SetActive(transition, true);
  // Nothing in this method lowers the blocker again; in this class that happens in Apply, when a
  // state switch arrives.
  RaycastTarget(true);
  if (uiTransition) uiTransition->StartTransition(state);
}

void UIManager::SetActiveTutorial(bool act) {
  if (act) screens::SetActive(tutorial, true);
}

void UIManager::PauseAfterSleep() {
  // Pausing does not change currState, so an order under the pause dialog still counts as INGAME
  // and reaches the branch below.
  if (currState != UISTATE::INGAME) return;
  if (pause && pause->activeFlag()) {
    // A countdown that was running when the player left starts again only at their word.
    if (uiPause) uiPause->EnableUI();
    engine::clocks().timeScale = 0;
    return;
  }
  OpenPause();
}

void UIManager::OpenPause() {
  // The dialog stays active during its countdown, so a press on the pause button then does not
  // reset it.
  if (!pause || pause->activeFlag()) return;
  pause->setActive(true);
  if (uiPause) uiPause->EnableUI();
  engine::clocks().timeScale = 0;
}

void UIManager::onFrame() {
  if (engine::Engine::current().service<engine::Input>().backWentDown()) Back();
}

void UIManager::Back() {
  // Nothing until the boot has shown the menu, nor while a switch is pending.
  if (!bootDone_ || !raycast || raycast->activeInScene()) return;
  switch (currState) {
    case UISTATE::MENU:
      screens::Pulse();
      UIState(UISTATE::LEAVE, 0);
      break;
    case UISTATE::LEAVE:
      if (uiLeave) uiLeave->Cancel();
      break;
    case UISTATE::SETTINGS:
      if (uiSettings) uiSettings->Accept();
      break;
    // Back has no effect in play, in the shop, on the order board or on the win and result
    // screens.
    default:
      break;
  }
}

void UIManager::RaycastTarget(bool act) {
  if (raycast) raycast->setActive(act);
}

// Every Ref field of the class is passed on, set or not; a new one belongs in this list too.
void UIManager::visitRefs(engine::RefVisitor& visit) {
  visit(canvas);
  visit(loadingScreen);
  visit(mainMenu);
  visit(gameplay);
  visit(leave);
  visit(win);
  visit(shop);
  visit(settings);
  visit(raycast);
  visit(transition);
  visit(tutorial);
  visit(order);
  visit(result);
  visit(pause);
  visit(savingBanner);
  visit(uiGameplay);
  visit(uiSettings);
  visit(uiPause);
  visit(uiLoading);
  visit(uiMenu);
  visit(uiLeave);
  visit(uiWin);
  visit(uiTransition);
  visit(uiShop);
  visit(uiOrder);
  visit(uiResult);
}

// LOSE takes the same delayed path as WIN but has an empty table: currState changes, while the
// screens and the time scale stay as they are.
void UIManager::ShowOrderEnd(bool won) { UIState(won ? UISTATE::WIN : UISTATE::LOSE, 0); }

void UIManager::ShowGameplay(bool shown) {
  if (uiGameplay) uiGameplay->object().setActive(shown);
}

// This call and the ones below are dropped while uiGameplay is empty, which lasts until Preload
// has looked it up.
void UIManager::UpdateWrong(bool act) {
  if (uiGameplay) uiGameplay->UpdateWrong(act);
}

void UIManager::NextPhaseUI(int32_t camID) {
  if (uiGameplay) uiGameplay->NextPhaseUI(camID);
}

void UIManager::NextPhase(bool act) {
  if (uiGameplay) uiGameplay->NextPhase(act);
}

void UIManager::UpdateUI() {
  if (uiGameplay) uiGameplay->UpdateUI();
}

void UIManager::DisableTutorial() {
  if (uiGameplay) uiGameplay->DisableTutorial();
}
