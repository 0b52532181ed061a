#pragma once
// The screens' states beyond the screen tour's stops, set up on the booted store for the layout
// check and the pictures: the win screen with one to five lines of the catalogue's longest names
// in each grade, the menu and the shop from no money to the most an amount can hold, the shop
// answering a Buy it cannot pay, its roulette under way, and the shop sold out; and the banner
// of a save that failed over the menu and the shop; the day's result in each of its layouts.
//   for (const ScreenState& state : screenStates())
//     if (state.show(engine)) look(state.name);
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/json_asset.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/saving_status.h"
#include "engine/ui/ui_input.h"
#include "gameplay/game_manager.h"
#include "testkit/order_end.h"
#include "ui/product_captions.h"
#include "ui/ui_manager.h"
#include "ui/ui_shop.h"

struct ScreenState {
  std::string name;
  // Brings the state up and lets it settle; false when it never came.
  std::function<bool(engine::Engine&)> show;
};

namespace screen_states {

inline void Seconds(engine::Engine& engine, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 60) engine.step(1.0 / 60);
}

template <class Done>
bool SecondsUntil(engine::Engine& engine, double seconds, Done done) {
  for (double t = 0; t < seconds && !done(); t += 1.0 / 60) engine.step(1.0 / 60);
  return done();
}

inline bool Tap(engine::Engine& engine, const engine::SceneObject* widget) {
  if (!widget || !widget->activeInScene()) return false;
  const auto rect = engine::uiScreenRect(*widget);
  if (!rect) return false;
  const engine::Vec2 at = rect->position + rect->size * 0.5f;
  auto& input = engine.service<engine::Input>();
  input.pointerDown(at);
  engine.step(1.0 / 60);
  input.pointerUp(at);
  engine.step(1.0 / 60);
  return true;
}

// The catalogue's products with the longest captions, longest first.
inline std::vector<int32_t> LongestNamed(engine::Engine& engine, size_t n) {
  const Catalogue catalogue = ReadJsonAsset<Catalogue>(engine.service<engine::Assets>(), "Data/Catalogue", "states", "catalogue");
  ProductCaptions captions;
  std::vector<std::pair<size_t, int32_t>> named;
  for (const Product& product : catalogue.products) named.push_back({captions.Caption(product.itemID).size(), product.itemID});
  std::sort(named.begin(), named.end(), [](auto a, auto b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
  std::vector<int32_t> ids;
  for (size_t i = 0; i < std::min(n, named.size()); ++i) ids.push_back(named[i].second);
  return ids;
}

// The win screen over an order of `lines` lines of the longest names, ten of each wanted;
// `grade` says which lines are complete: "all", "some" (every other one) or "none".
inline bool ShowWin(engine::Engine& engine, int lines, const std::string& grade, int32_t money) {
  GameManager& game = *GameManager::Instance();
  UIManager& ui = *UIManager::Instance();
  const std::vector<int32_t> ids = LongestNamed(engine, size_t(lines));
  if (ids.size() != size_t(lines)) return false;
  // From the menu into an order in play, as a player comes to finish one: whatever showed
  // before (a day's result) is put away, and the screen is known to come up anew.
  for (const UISTATE step : {UISTATE::MENU, UISTATE::INGAME}) {
    ui.UIState(step, 0);
    if (!SecondsUntil(engine, 1, [&] { return ui.currState == step; })) return false;
  }
  game.Money(money);
  game.LastOrder(0);
  for (int l = 1; l <= 5; ++l) game.PickList(l)->clear();
  std::vector<ItemData> order;
  for (int i = 0; i < lines; ++i) order.push_back({.itemID = ids[size_t(i)], .camID = 1, .quantity = 10, .brandID = {}});
  if (!setOrderLines(game, order)) return false;
  for (int i = 0; i < lines; ++i) {
    const bool complete = grade == "all" || (grade == "some" && i % 2 == 0);
    pickProducts(engine.scene(), game, i + 1, ids[size_t(i)], complete ? 10 : 9);
  }
  finishOrder(game);
  if (!SecondsUntil(engine, 4, [&] { return ui.currState == UISTATE::WIN && !ui.raycast->activeFlag(); })) return false;
  Seconds(engine, 1.1);  // the opening; the order is counted
  return true;
}

inline bool ShowScreen(engine::Engine& engine, UISTATE state, int32_t money) {
  UIManager& ui = *UIManager::Instance();
  // After an order the store comes back as a player's Continue brings it: the level reloaded
  // behind the transition, the camera at the menu's place again instead of over the box.
  const bool store = state == UISTATE::MENU || state == UISTATE::SHOP;
  if (store && ui.currState != UISTATE::MENU && ui.currState != UISTATE::SHOP) {
    ui.StartTransition(0, true);
    if (!SecondsUntil(engine, 6, [&] { return ui.currState == UISTATE::MENU && !ui.transition->activeFlag(); })) return false;
  }
  GameManager::Instance()->Money(money);
  ui.UIState(state, 0);
  Seconds(engine, 0.8);
  return UIManager::Instance()->currState == state;
}

inline UIShop* Shop() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  return ui && ui->shop ? ui->shop->get<UIShop>() : nullptr;
}

// Buys skins until `left` are still for sale, waiting out each roulette.
inline bool BuyUntil(engine::Engine& engine, int32_t left) {
  UIShop* shop = Shop();
  GameManager& game = *GameManager::Instance();
  if (!shop || !ShowScreen(engine, UISTATE::SHOP, INT_MAX)) return false;
  while (shop->skinTotal - game.TotalSkin() > left) {
    game.Money(INT_MAX);
    shop->EnableUI();
    if (!Tap(engine, &shop->buySkin->object())) return false;
    if (!SecondsUntil(engine, 8, [&] { return !shop->Rolling() && !shop->purchasing->activeFlag(); })) return false;
    Seconds(engine, 0.6);
  }
  return true;
}

}  // namespace screen_states

// In an order that leaves each state's set-up to the next one's: the shop sold out comes last.
inline std::vector<ScreenState> screenStates() {
  using namespace screen_states;
  std::vector<ScreenState> states;
  struct Win {
    int lines;
    const char* grade;
  };
  int n = 0;
  for (const Win& w : {Win{1, "all"}, Win{2, "some"}, Win{3, "none"}, Win{4, "all"}, Win{5, "all"}, Win{5, "some"}, Win{5, "none"}}) {
    const int32_t money = n++ % 2 ? INT_MAX : 0;
    states.push_back({"win_" + std::to_string(w.lines) + "_" + w.grade,
                      [=](engine::Engine& e) { return ShowWin(e, w.lines, w.grade, money); }});
  }
  for (const int32_t money : {0, 7, 1234567, INT_MAX}) {
    states.push_back({"menu_" + std::to_string(money), [=](engine::Engine& e) { return ShowScreen(e, UISTATE::MENU, money); }});
    states.push_back({"shop_" + std::to_string(money), [=](engine::Engine& e) { return ShowScreen(e, UISTATE::SHOP, money); }});
  }
  // The day's result in each of its layouts: every line, some lines, none. Big counts and
  // earnings, as a long day might give.
  struct Day {
    const char* name;
    int32_t lines, matched;
  };
  for (const Day& d : {Day{"result_perfect", 20, 20}, Day{"result_some_missed", 20, 13}, Day{"result_none", 20, 0}})
    states.push_back({d.name, [=](engine::Engine& e) {
                        // From the menu: the day ends over the store, not over the shop. Its
                        // counts are set once the store is back, as its reload starts a day anew.
                        if (!ShowScreen(e, UISTATE::MENU, 0)) return false;
                        GameManager& game = *GameManager::Instance();
                        game.LastOrder(4);
                        game.TotalAllItem(d.lines);
                        game.ItemMatch(d.matched);
                        game.TotalEarning(123450);
                        return ShowScreen(e, UISTATE::RESULT, 0);
                      }});
  // The banner of a save that failed, over the menu and the shop, with a long reason; then saves
  // work again.
  for (const UISTATE screen : {UISTATE::MENU, UISTATE::SHOP})
    states.push_back({std::string("save_failed_") + (screen == UISTATE::MENU ? "menu" : "shop"), [=](engine::Engine& e) {
                        engine::savingStatus().report("layout", "No space left on the device to keep the progress");
                        const bool shown = ShowScreen(e, screen, INT_MAX);
                        return shown;
                      }});
  states.push_back({"saves_work_again", [](engine::Engine& e) {
                      engine::savingStatus().report("layout", std::nullopt);
                      return ShowScreen(e, UISTATE::MENU, 0);
                    }});
  // A Buy the money does not cover, a moment after the press: the shop's answer shows.
  states.push_back({"shop_short_of_coins", [](engine::Engine& e) {
                      UIShop* shop = Shop();
                      if (!shop || !ShowScreen(e, UISTATE::SHOP, 10) || !Tap(e, &shop->buySkin->object())) return false;
                      Seconds(e, 0.15);
                      return true;
                    }});
  states.push_back({"shop_roulette", [](engine::Engine& e) {
                      UIShop* shop = Shop();
                      if (!shop || !BuyUntil(e, 2) || !ShowScreen(e, UISTATE::SHOP, INT_MAX)) return false;
                      if (!Tap(e, &shop->buySkin->object())) return false;
                      Seconds(e, 2.5);
                      return shop->Rolling();
                    }});
  states.push_back({"shop_sold_out", [](engine::Engine& e) {
                      UIShop* shop = Shop();
                      return shop && SecondsUntil(e, 8, [&] { return !shop->Rolling(); }) && BuyUntil(e, 0) &&
                             ShowScreen(e, UISTATE::SHOP, 0) && shop->soldOut->activeInScene();
                    }});
  return states;
}
