#pragma once
// The skin shop. Six cart skins: skin 0 is owned from the start, the others are bought one at a
// time in the fixed order of `skinOrder`, at 4000 coins plus 2000 for every skin already
// bought. A purchase runs a roulette over the locked skins that slows down and always lands on
// the next skin of that order, which goes into use. Owned skins can be chosen freely: the
// choice dresses the level's cart and the turning preview. A rewarded video pays 250 coins
// through the coin flight. The cards lie on three pages that slide sideways (buttons, swipes).
//
// A landing is one saved change (money, skins bought, skin in use and ownership together), so
// a kill leaves the purchase whole or not made.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/draw_list.h"
#include "gameplay/rules.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/visual.h"

class SkinButton;

class UIShop final : public engine::Cloneable<UIShop> {
 public:
  // A look an image can be given: its sprite (empty: a plain shape) and its colour.
  struct Picture {
    std::string sprite;
    engine::Colour colour{1.f};
  };
  enum SkinLook { OWNED = 0, IN_USE = 1, LOCKED = 2 };  // entries of skinSpr

  static constexpr float kPageWidth = 700.f;  // containers' anchored x per page
  static constexpr double kSlideSeconds = 0.5;

  // --- Set in the template.
  engine::Ref<engine::ui::Button> backHome;
  engine::Ref<engine::ui::Text> money;
  std::vector<engine::Ref<engine::ui::Image>> tabImg;  // not used by the code
  std::vector<Picture> tabSpr;                         // not used by the code
  std::vector<engine::Ref<engine::ui::Rect>> notchPhone;  // not used by the code
  std::string skinOrder{rules::kSkinOrder};  // digit n: the skin the n-th purchase unlocks
  int32_t totalPage = 3;
  int32_t skinTotal = rules::kSkinsForSale;  // skins that can be bought
  engine::Ref<engine::ui::Button> buySkin;
  engine::Ref<engine::SceneObject> soldOut;
  engine::Ref<engine::SceneObject> purchasing;  // shown while the roulette runs
  engine::Ref<engine::ui::Button> watchAds;
  engine::Ref<engine::ui::ToggleGroup> toggleGroup;
  engine::Ref<engine::ui::ToggleGroup> toggleGroupBox;  // box skins: not sold
  engine::Ref<engine::ui::Text> price;
  Picture selectedLockedSkin;                  // the roulette's highlight
  std::vector<engine::Ref<engine::SceneObject>> skin;     // the six cards, index = skin id
  std::vector<engine::Ref<engine::SceneObject>> skinBox;  // box skins: only its length is used
  std::array<Picture, 3> skinSpr;              // card backgrounds by SkinLook
  std::vector<engine::Ref<engine::AnimationPlayer>> skinAnim;  // the cards' idle animations
  engine::Ref<engine::SceneObject> notif;      // the next skin is affordable
  std::vector<engine::Ref<engine::ui::Rect>> getCoin;  // the coin flight's six coins
  engine::Ref<engine::SceneObject> coinObj;            // where they fly to
  std::vector<engine::Ref<engine::ui::Image>> pages;   // one indicator per page
  std::array<engine::Colour, 2> pageColor{};           // 0: the page shown, 1: the others
  std::vector<engine::Ref<engine::ui::Rect>> containerSkin;  // one per page

  // Once, at boot: one fixed step per card.
  engine::Routine Init();
  void EnableUI();
  void UpdatePrice();
  void Home();
  void BuySkin();
  void GetCoin();
  void ChangeSkin(bool act, int32_t skinID);
  void Next(bool isSwipe);
  void Prev(bool isSwipe);
  void UpdateSkinUnlock();

  // The price of the next skin.
  int32_t Price() const;
  // The skin the purchase after `bought` skins unlocks, or nothing past the end of the order.
  std::optional<int32_t> UnlockedBy(int32_t bought) const;
  int32_t Page() const { return page; }
  bool CanClick() const { return canClick; }
  bool Rolling() const { return roulette_.running(); }
  int32_t Candidate() const { return tempRnd; }
  // Moves of the highlight in the running (or last) roulette.
  int32_t RollMoves() const { return rollMoves_; }

  // The page arrows' messages: "Next" and "Prev".
  bool receive(std::string_view operation) override;
  void visitRefs(engine::RefVisitor& visit) override;
  // The turning cart preview stands in the store for the shop alone: shown with the screen,
  // hidden with it, so that no other screen has a cart hovering over the shelves.
  void onActivate() override;
  void onDeactivate() override;

 private:
  engine::Routine _BuySkin(int32_t rand);
  // Turns the skin's toggle on, which puts it into use through ChangeSkin.
  void Choose(int32_t id);
  // The roulette's next candidate: a random locked skin, or the landing skin on the last step.
  int32_t Draw(int32_t rand, int32_t landing);
  // The landing of a roulette on `b`, paying `cost`.
  void Land(SkinButton& b, int32_t cost);
  // Slides from page `page` to `to` (one step either way); the page left rests at `rest`.
  void Slide(int32_t to, float leaveX, float restX);
  void EnableAnimations(bool on);
  // The skin in use, if it is an owned skin; skin 0 otherwise (a damaged record).
  int32_t UsableSkin() const;
  bool Owned(int32_t id) const;
  int32_t Bought() const;  // TotalSkin, never below 0

  std::vector<engine::Ref<engine::ui::Image>> lockedSkin;  // per card: the highlight child
  std::vector<engine::Ref<SkinButton>> lockedSkinButton;
  std::vector<engine::Ref<SkinButton>> skinButton;
  std::vector<engine::Ref<engine::ui::Toggle>> skinBtn;
  std::vector<engine::Ref<engine::ui::Image>> skinImg;
  std::vector<engine::Ref<engine::ui::Image>> lockedSkinBox;
  std::vector<engine::Ref<SkinButton>> lockedSkinButtonBox;
  std::vector<engine::Ref<SkinButton>> skinButtonBox;
  std::vector<engine::Ref<engine::ui::Toggle>> skinBtnBox;
  std::vector<engine::Ref<engine::ui::Image>> skinImgBox;
  engine::RoutineHandle roulette_;
  int32_t rollMoves_ = 0;
  bool changeSkin = true;  // false while a roulette moves
  int32_t tempID = 0;
  int32_t tempIDBox = 0;
  int32_t tempRnd = -1;
  int32_t temp = 0;
  int32_t tempTotalCoin = 0;
  int32_t page = 0;
  bool canClick = true;
};
