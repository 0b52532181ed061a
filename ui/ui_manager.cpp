#include "ui/ui_manager.h"

#include <vector>
#include <utility>

#include "core/chronos.h"
#include "engine/engine.h"
#include "gameplay/game_manager.h"
#include "services/ads_manager.h"
#include "ui/ui_gameplay.h"

namespace {

using Screen = engine::Ref<engine::SceneObject> UIManager::*;

// What the delayed part of a switch does for one state, in this order: the interstitial, the
// refresh of the screen that comes up, the time scale back to 1, then the screens shown (true)
// and hidden (false).
struct StateSteps {
  bool interstitial = false;
  bool enableGameplay = false;
  bool resumeTime = false;
  std::vector<std::pair<Screen, bool>> screens;
};

const StateSteps& StepsOf(UISTATE state) {
  static const StateSteps kNone{};
  static const StateSteps kMenu{.screens = {{&UIManager::loadingScreen, false},
                                            {&UIManager::leave, false},
                                            {&UIManager::mainMenu, true},
                                            {&UIManager::gameplay, false},
                                            {&UIManager::shop, false},
                                            {&UIManager::settings, false},
                                            {&UIManager::win, false},
                                            {&UIManager::result, false}}};
  static const StateSteps kLeave{.screens = {{&UIManager::leave, true}}};
  static const StateSteps kInGame{.enableGameplay = true,
                                  .resumeTime = true,
                                  .screens = {{&UIManager::win, false},
                                              {&UIManager::mainMenu, false},
                                              {&UIManager::shop, false},
                                              {&UIManager::order, false}}};
  static const StateSteps kSettings{.screens = {{&UIManager::settings, true}}};
  static const StateSteps kWin{.interstitial = true,
                               .resumeTime = true,
                               .screens = {{&UIManager::gameplay, false}, {&UIManager::win, true}}};
  static const StateSteps kShop{.screens = {{&UIManager::shop, true}}};
  static const StateSteps kOrder{.screens = {{&UIManager::order, true}, {&UIManager::mainMenu, false}}};
  static const StateSteps kResult{.screens = {{&UIManager::result, true}, {&UIManager::win, false}}};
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

void UIManager::UIState(UISTATE state, float duration) {
  if (engine::Ref<GameManager> game = GameManager::Instance(); game && game->environment)
    game->environment->setActive(true);
  RaycastTarget(true);
  engine::Ref<UIManager> self(this);
  Chronos::WaitOnRealtimeSecond([self, state] { if (self) self->Apply(state); }, duration);
}

void UIManager::Apply(UISTATE state) {
  const StateSteps& steps = StepsOf(state);
  if (steps.interstitial)
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowInterstitial();
  if (steps.enableGameplay && uiGameplay) uiGameplay->EnableUI();
  if (steps.resumeTime) engine::clocks().timeScale = 1;
  for (const auto& [screen, show] : steps.screens)
    if (const engine::Ref<engine::SceneObject>& object = this->*screen) object->setActive(show);
  currState = state;
  RaycastTarget(false);
}

void UIManager::RaycastTarget(bool act) {
  if (raycast) raycast->setActive(act);
}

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
  visit(uiGameplay);
}
