#pragma once
// The win screen that closes every order: grades it line by line against the products picked,
// pays its reward (50, and 50 more for every complete line) with the coin flight, and offers a
// rewarded video that doubles or triples it. Continue leads to the day's result after the
// day's last order, else back to the main menu with the level scene rebuilt.
//
// One payout per showing: Continue or the video reward, whichever comes first, counts the order
// (GameManager::CountOrder, unless the finishing routine has already) and starts the flight; a
// second press pays nothing, and a new showing cancels the video an earlier one asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"
#include "services/ads_manager.h"
#include "ui/product_captions.h"

class UIWin final : public engine::Cloneable<UIWin> {
 public:
  // "REWARD: +" and the coin, the amount in green (the colour tag is left open).
  static inline const std::string kRewardLine = "REWARD: +<sprite=22><color=#0AED40>";

  engine::Ref<engine::ui::Text> playerCoin;        // the player's money
  engine::Ref<engine::ui::Text> reward;            // the reward line
  engine::Ref<engine::ui::Text> rewardMultiplier;  // the offer's amount; after the video, its reward line
  engine::Ref<engine::ui::Text> title;
  // One per order line, "picked/wanted"; each one's parent is the row shown or hidden.
  std::vector<engine::Ref<engine::ui::Text>> itemRequire;
  std::vector<engine::Ref<engine::ui::Button>> watchAds;  // the doubled offer, the tripled one
  engine::Ref<engine::ui::Button> cont;
  std::vector<engine::Ref<engine::ui::Image>> itemDone;  // each line's mark
  std::vector<engine::Ref<engine::ui::Text>> itemName;   // each line's product, by its caption
  std::vector<std::string> itemSpr;                      // marks' sprites: a short line, a complete one
  std::vector<engine::Ref<engine::ui::Rect>> getCoin;     // the six flying coins
  engine::Ref<engine::SceneObject> coinObj;               // where they fly: the money pill's coin

  // Grades the order just finished and fills the screen (the screen manager, on WIN).
  void EnableUI();
  // Asks for the rewarded video; watched to the end it pays the offer.
  void WatchAds();
  // Pays the base reward and moves on.
  void Continue();
  // The coin flight of `temp` a coin up to `tempTotalCoin`.
  void GetMoneyAnimation();

  // The offer's multiplier of this showing: 2 or 3.
  int32_t Multiplier() const;
  // This showing's payout has begun (Continue pressed, or the video watched): it leaves on its own.
  bool Paying() const { return paying_; }

  void onBegin() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  ProductCaptions captions_;
  void VideoReward();
  // Where Continue and the video lead: the day's result, or the menu with the level rebuilt.
  void Leave();

  engine::Ref<engine::AnimationPlayer> anim;
  bool tripleAds = false;
  int32_t temp = 0;
  int32_t tempTotalCoin = 0;
  AdsManager::VideoRequest video_;  // the latest video asked for; a new showing cancels it
  bool paying_ = false;             // this showing's payout has begun
};
