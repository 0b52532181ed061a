/*
 * Sells skins, puts owned ones into use and pays coins for a rewarded video. Init collects the
 * parts of each card, marks ownership and wires the buttons; EnableUI later refreshes money, price
 * and ad button. BuySkin checks a purchase and starts the _BuySkin routine, which moves the
 * highlight through Draw and ends in Land, where the money is taken. Putting a skin into use goes
 * through ChangeSkin, whether a toggle, Init or a landing asks for it. Both page directions share
 * Slide, and canClick refuses a second slide until the first is over.
 */
#include "ui/ui_shop.h"

#include <algorithm>
#include <string>

#include "core/chronos.h"
#include "core/debug_log.h"
#include "core/pre_loader.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "gameplay/rules.h"
#include "gameplay/skin_preview.h"
#include "services/ads_manager.h"
#include "ui/coin_flight.h"
#include "ui/screen_helpers.h"
#include "ui/skin_button.h"
#include "ui/ui_manager.h"

namespace {

using screens::At;

constexpr int kFirstRollSteps = 13, kRollStepsEnd = 20;  // a roll makes 13 to 19 moves
constexpr double kLandingWait = 1;
constexpr int kLandingPulseMs = 100;
constexpr float kHomeDelay = 0.35f;
// Five steps of 41 make 205, which leaves 45 of the 250 coins for the sixth.
constexpr int32_t kFreeCoinStep = 41;  // each of the first five coins; the sixth brings the rest

// A null image is skipped, so callers can pass a card's part without checking that the card has
// it.
void Show(engine::ui::Image* image, const UIShop::Picture& look) {
  if (!image) return;
  image->sprite = look.sprite;
  image->colour = look.colour;
}

void SetInteractable(engine::ui::Button* button, bool on) {
  if (button) button->interactable = on;
}

void ShowPreview(bool shown) {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (game && game->skinPreview) game->skinPreview->object().setActive(shown);
}

void SetInteractable(engine::ui::Toggle* toggle, bool on) {
  if (toggle) toggle->interactable = on;
}

void Blocker(bool up) {
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->RaycastTarget(up);
}

engine::ui::Image* SecondChildImage(const engine::SceneObject& card) {
  return card.childCount() > 1 ? card.child(1).get<engine::ui::Image>() : nullptr;
}

}  // namespace

// --- Set-up and refresh ---------------------------------------------------------------------

engine::Routine UIShop::Init() {
  // The routine sleeps between cards, and the handlers outlive it; both check this reference
  // before they touch the shop.
  engine::Ref<UIShop> self(this);
  skinTotal = rules::kSkinsForSale;
  if (buySkin) buySkin->onClick.add([self] { if (self) self->BuySkin(); });
  if (watchAds) watchAds->onClick.add([self] { if (self) self->GetCoin(); });

  skinButton.assign(skin.size(), {});
  skinBtn.assign(skin.size(), {});
  skinImg.assign(skin.size(), {});
  skinButtonBox.assign(skinBox.size(), {});
  skinBtnBox.assign(skinBox.size(), {});
  skinImgBox.assign(skinBox.size(), {});
  lockedSkin.clear();
  lockedSkinButton.clear();

  for (size_t i = 0; i < skin.size(); ++i) {
    engine::SceneObject* card = skin[i].get();
    skinImg[i] = PreLoader::Get<engine::ui::Image>(card);
    skinBtn[i] = PreLoader::Get<engine::ui::Toggle>(card);
    skinButton[i] = PreLoader::Get<SkinButton>(card);
    // The id is the card's index, which lets Land find the card's entries again from the button
    // alone.
    if (skinButton[i]) skinButton[i]->skinID = int32_t(i);
    co_await engine::nextFixedStep();
    if (!self) co_return;
    SkinButton* button = skinButton[i].get();
    // An entry is added even when the card has no button, so both lists keep the same index as the
    // cards.
    lockedSkin.emplace_back(button ? SecondChildImage(button->object()) : nullptr);
    lockedSkinButton.emplace_back(button);
    if (button && button->selectedSkinToggle) button->selectedSkinToggle->setGroup(toggleGroup.get());
  }

  // Ownership as the count of skins bought and the unlock order say.
  for (size_t n = 0; n < skin.size() && n < skinOrder.size(); ++n) {
    // UnlockedBy looks one position past its argument, so n - 1 yields the skin at position n.
    // With 2 skins bought, positions 0, 1 and 2 are owned and position 3 is locked.
    const std::optional<int32_t> id = UnlockedBy(int32_t(n) - 1);
    if (!id) continue;
    const size_t i = size_t(*id);
    const bool owned = int64_t(n) <= Bought();
    Show(At(skinImg, i), skinSpr[owned ? OWNED : LOCKED]);
    if (SkinButton* button = At(skinButton, i)) {
      SetInteractable(button->selectedSkinToggle.get(), owned);
      if (owned) screens::SetActive(button->locked, false);
    }
  }

  for (size_t i = 0; i < skinBtn.size(); ++i)
    if (engine::ui::Toggle* toggle = skinBtn[i].get())
      toggle->onChange.add([self, id = int32_t(i)](bool on) { if (self) self->ChangeSkin(on, id); });
  if (backHome) backHome->onClick.add([self] { if (self) self->Home(); });

  // Must follow the wiring above: turning a toggle on puts the skin into use only through its
  // onChange handler.
  Choose(UsableSkin());
  if (engine::Ref<GameManager> game = GameManager::Instance(); game && game->TotalSkin() >= skinTotal) {
    screens::SetActive(soldOut, true);
    SetInteractable(buySkin.get(), false);
  }
}

void UIShop::onActivate() { ShowPreview(true); }

void UIShop::onDeactivate() { ShowPreview(false); }

void UIShop::EnableUI() {
  engine::Ref<AdsManager> ads = AdsManager::Instance();
  // The button works only while a video is ready. GetCoin calls EnableUI again after a reward or a
  // failed video, which brings this up to date.
  SetInteractable(watchAds.get(), ads && ads->IsRewardedVideoReady());
  if (engine::Ref<GameManager> game = GameManager::Instance()) screens::SetText(money, std::to_string(game->Money()));
  UpdatePrice();
}

void UIShop::UpdatePrice() {
  engine::Ref<UIManager> ui = UIManager::Instance();
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  bool canBuy = false;
  const int32_t p = Price();
  screens::SetText(price, std::to_string(p));
  // Both conditions matter: once everything is bought there is still a price, and enough money
  // must not open the button. With 2 skins bought the price is 8000, so 7999 coins keep it closed.
  if (game->Money() >= p && Bought() < skinTotal) canBuy = true;
  SetInteractable(buySkin.get(), canBuy);
  if (ui) ui->canBuy = canBuy;
  screens::SetActive(notif, canBuy);
}

void UIShop::UpdateSkinUnlock() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  // Goes by the per-skin ownership flags, not by the count and the order as Init does. It only
  // unlocks: a card whose flag is unset keeps its look.
  for (size_t i = 0; i < game->skinBought.size() && i < skin.size(); ++i) {
    if (!game->skinBought[i]) continue;
    Show(At(skinImg, i), skinSpr[OWNED]);
    if (SkinButton* button = At(skinButton, i)) {
      SetInteractable(button->selectedSkinToggle.get(), true);
      screens::SetActive(button->locked, false);
    }
  }
  Choose(UsableSkin());
  // The loop has painted the cards of all flagged skins as owned, so the one in use gets its mark
  // back at the end.
  Show(At(skinImg, size_t(UsableSkin())), skinSpr[IN_USE]);
}

// --- Buttons -------------------------------------------------------------------------------------

void UIShop::Home() {
  screens::PressFeedback(SFX::ACCEPT);
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, kHomeDelay);
}

void UIShop::ChangeSkin(bool act, int32_t skinID) {
  // A toggle going off only repaints its card; the skin in use changes when another toggle goes
  // on.
  if (!act) {
    Show(At(skinImg, size_t(skinID)), skinSpr[OWNED]);
    return;
  }
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  // Init and landings come through here as well; while the shop is hidden the change makes no
  // click or pulse.
  if (object().activeInScene()) screens::PressFeedback(SFX::ACCEPT);
  tempID = skinID;
  // The old card is repainted while SkinUsed still names it. Going from skin 0 to 3 marks card 0
  // as owned, stores 3, then marks card 3 as in use. Choosing the same skin again also ends with
  // the right mark, because that is painted last.
  Show(At(skinImg, size_t(game->SkinUsed())), skinSpr[OWNED]);
  game->SkinUsed(tempID);
  Show(At(skinImg, size_t(skinID)), skinSpr[IN_USE]);
  if (engine::Ref<LevelController> level = game->LevelController()) level->ChangeCharacter(game->SkinUsed());
  if (game->skinPreview) game->skinPreview->SetSkin(tempID);
}

void UIShop::Choose(int32_t id) {
  engine::ui::Toggle* toggle = At(skinBtn, size_t(id));
  if (!toggle) {
    ChangeSkin(true, id);
    return;
  }
  // Already on (the toggles are only grouped while shown): put it into use all the same.
  if (!toggle->on())
    toggle->setOn(true);
  else
    ChangeSkin(true, id);
}

void UIShop::BuySkin() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game || Rolling()) return;  // one purchase at a time
  const int32_t p = Price();
  if (game->Money() < p) return;
  // The result is known before the roulette starts. Checking here that it has a card with a button
  // keeps the player from watching a roll that could not unlock anything.
  const std::optional<int32_t> landing = UnlockedBy(Bought());
  if (Bought() >= skinTotal || !landing || !At(lockedSkinButton, size_t(*landing))) {
    DebugLog::LogWarning("UIShop: nothing left to buy after " + std::to_string(Bought()) + " skins");
    return;
  }
  screens::SetText(price, std::to_string(p));
  // Only the label shows the money as spent. The balance itself changes in Land, so a roll that
  // never lands costs nothing.
  screens::SetText(money, std::to_string(int64_t{game->Money()} - p));
  screens::SetActive(notif, false);
  Blocker(true);
  screens::PressFeedback(SFX::BUY);
  // With a single skin left to buy there is nothing to choose between, so one step goes straight
  // to it.
  const int32_t steps = Bought() < skinTotal - 1
                            ? engine::Engine::current().service<engine::Random>().range(kFirstRollSteps, kRollStepsEnd)
                            : 1;
  roulette_ = startRoutine(_BuySkin(steps));
}

void UIShop::GetCoin() {
  screens::PressFeedback(SFX::ACCEPT);
  engine::Ref<AdsManager> ads = AdsManager::Instance();
  if (!ads) return;
  // Sent before the readiness check, so a press without a video ready also counts as an attempt.
  ads->SendAnalytics("rv_attempt", "rv_place", "get_coins");
  if (!ads->IsRewardedVideoReady()) return;
  engine::Ref<UIShop> self(this);
  // Runs when the video has paid out, possibly much later, so it fetches the managers again and
  // checks that the shop still exists.
  AdsManager::Action reward = [self] {
    engine::Ref<GameManager> game = GameManager::Instance();
    if (!self || !game) return;
    if (engine::Ref<AdsManager> service = AdsManager::Instance()) service->SendAnalytics("rv_rewarded", "rv_reward", "get_coins");
    self->temp = kFreeCoinStep;
    // The debt below is the clamped target minus the balance, so it shrinks along with the target
    // if the sum is cut at the limit.
    self->tempTotalCoin = ClampCount(int64_t{game->Money()} + rules::kFreeCoins);
    // Owed first: a kill during the flight pays the rest at the next start, never twice.
    rules::Owe(*game, int64_t{self->tempTotalCoin} - game->Money());
    CoinFlight::Actions actions{
        .afterEach = [self] {
          engine::Ref<GameManager> paid = GameManager::Instance();
          if (self && paid) screens::SetText(self->money, std::to_string(paid->Money()));
        },
        .afterLast = [self] {
          Blocker(false);
          if (self) self->EnableUI();
        },
    };
    CoinFlight::Run(self->getCoin, self->coinObj, self->temp, self->tempTotalCoin, std::move(actions));
  };
  AdsManager::Action failed = [self] { if (self) self->EnableUI(); };
  ads->ShowRewardedVideo(std::move(reward), std::move(failed));
}

// --- The roulette ----------------------------------------------------------------------------------

engine::Routine UIShop::_BuySkin(int32_t rand) {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) co_return;
  const int32_t cost = Price();  // of the skins bought before this one
  const int32_t landing = UnlockedBy(Bought()).value_or(0);
  // The loop ends when the decrement reaches exactly 0. Starting from 0 it would go to -1 and miss
  // that end, and the wait would be negative.
  rand = std::max(rand, 1);

  // Takes the in-use mark off for the roll: the toggles that can be pressed belong to owned skins.
  for (size_t i = 0; i < skinBtn.size(); ++i)
    if (skinBtn[i] && skinBtn[i]->interactable) Show(skinImg[i].get(), skinSpr[OWNED]);
  SetInteractable(buySkin.get(), false);
  changeSkin = false;
  int32_t last = 0;
  tempRnd = -1;
  rollMoves_ = 0;
  screens::SetActive(purchasing, true);
  Blocker(true);

  for (;;) {
    EnableAnimations(false);
    // Draw sees the count before the decrement, so 1 means the final move and yields the landing
    // skin.
    const int32_t c = Draw(rand, landing);
    // A random draw may hit the same card twice running; that move is silent but still counted.
    if (c != tempRnd) screens::PlaySFX(SFX::RANDOM);
    // The old highlight goes before the new one comes, so a card drawn twice in a row stays
    // highlighted.
    Show(At(lockedSkin, size_t(last)), skinSpr[LOCKED]);
    tempRnd = c;
    last = c;
    ++rollMoves_;
    Show(At(lockedSkin, size_t(c)), selectedLockedSkin);
    if (--rand == 0) break;
    // The waits grow as the count falls. A roll of 13 moves waits 1/12, 1/11 and so on up to 1
    // second, about 3.1 seconds in all; one of 19 moves takes about 3.5.
    co_await engine::waitSeconds(1.0 / rand);
  }
  changeSkin = true;
  co_await engine::waitSeconds(kLandingWait);

  // By now last is the landing skin, since the final draw returned it.
  if (SkinButton* b = At(lockedSkinButton, size_t(last)))
    Land(*b, cost);
  else
    DebugLog::LogError("UIShop: the roulette landed on skin " + std::to_string(last) + ", which has no card");
  screens::Pulse(kLandingPulseMs);
  screens::SetActive(purchasing, false);
  Blocker(false);
}

int32_t UIShop::Draw(int32_t rand, int32_t landing) {
  if (rand == 1) return landing;  // always lands on the next skin of the order
  // Candidates are the cards whose lock is visible, which includes the landing skin, so the
  // highlight can pass over it early.
  std::vector<int32_t> lockedOnes;
  for (size_t i = 0; i < lockedSkinButton.size(); ++i)
    if (SkinButton* b = lockedSkinButton[i].get(); b && b->locked && b->locked->activeInScene())
      lockedOnes.push_back(int32_t(i));
  // With no lock visible, for instance while the shop is hidden, the roll stays on the landing
  // skin and does not ask for a random number from an empty range.
  if (lockedOnes.empty()) return landing;
  const int pick = engine::Engine::current().service<engine::Random>().range(0, int(lockedOnes.size()));
  return lockedOnes[size_t(pick)];
}

void UIShop::Land(SkinButton& b, int32_t cost) {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  // The card's own animation is off while the punch scales it; the end of the punch switches the
  // cards' animations on again.
  if (auto* own = b.object().get<engine::AnimationPlayer>()) own->setEnabled(false);
  engine::Ref<UIShop> self(this);
  engine::tweens().punchScale(b.object(), engine::Vec3(0.2f), 0.2, 10, 1.f,
                              {.whenDone = [self] { if (self) self->EnableAnimations(true); }});
  Show(At(lockedSkin, size_t(b.skinID)), skinSpr[LOCKED]);
  SetInteractable(b.selectedSkinToggle.get(), true);
  screens::SetActive(b.locked, false);
  {
    // The skin, its use, the money and the count go to storage together.
    GameManager::SaveBatch batch;
    b.UnlockSkin();
    // SkinUsed still names the previous skin here; Choose replaces it on the next line.
    Show(At(skinImg, size_t(game->SkinUsed())), skinSpr[OWNED]);
    Choose(b.skinID);
    // Subtracts from the balance as it is now, not from the amount shown at the press, so coins
    // gained during the roll are kept. With 10000 coins and a cost of 8000, 2000 remain.
    game->Money(ClampCount(int64_t{game->Money()} - cost));
    game->TotalSkin(ClampCount(int64_t{Bought()} + 1));
  }
  SetInteractable(buySkin.get(), true);
  screens::PlaySFX(SFX::GETSKIN);
  // Needs the new count and balance: it prices the next skin and may close the button just opened.
  UpdatePrice();
  if (game->TotalSkin() >= skinTotal) {
    screens::SetActive(soldOut, true);
    SetInteractable(buySkin.get(), false);
  }
}

void UIShop::EnableAnimations(bool on) {
  for (const auto& anim : skinAnim)
    if (anim) anim->setEnabled(on);
}

// --- Pages ---------------------------------------------------------------------------------------

void UIShop::Next(bool isSwipe) {
  if (!isSwipe) screens::PressFeedback(SFX::ACCEPT);
  if (!canClick) return;
  // Stays false until the slide is over, also at the last page, where Slide only runs the timer.
  // Leaving page 0 slides it to -700 and then sets it at -1400; page 1 ends at -700.
  canClick = false;
  // The page left rests two steps away on the left (page 0) or one (page 1).
  if (page + 1 < totalPage)
    Slide(page + 1, -kPageWidth, page == 0 ? -2 * kPageWidth : -kPageWidth);
  else
    Slide(page, 0.f, 0.f);
}

void UIShop::Prev(bool isSwipe) {
  if (!isSwipe) screens::PressFeedback(SFX::ACCEPT);
  if (!canClick) return;
  canClick = false;
  // The mirror of Next: page 1 ends at 700 on the right, while page 2 slides to 700 and is then
  // set at 1400.
  if (page >= 1)
    Slide(page - 1, kPageWidth, page == 1 ? kPageWidth : 2 * kPageWidth);
  else
    Slide(page, 0.f, 0.f);
}

void UIShop::Slide(int32_t to, float leaveX, float restX) {
  engine::Ref<UIShop> self(this);
  if (to == page) {
    // At either end nothing moves; slides are refused for as long as one would take.
    Chronos::WaitOnSecond([self] { if (self) self->canClick = true; }, float(kSlideSeconds));
    return;
  }
  const int32_t from = page;
  // The indicators change at once, but page keeps its old value until the slide has arrived.
  if (engine::ui::Image* dot = At(pages, size_t(to))) dot->colour = pageColor[0];
  if (engine::ui::Image* dot = At(pages, size_t(from))) dot->colour = pageColor[1];
  auto& tweens = engine::tweens();
  if (engine::ui::Rect* incoming = At(containerSkin, size_t(to)))
    tweens.anchoredPosition(*incoming, {0.f, 0.f}, kSlideSeconds);
  engine::ui::Rect* leaving = At(containerSkin, size_t(from));
  // Both indices are copied in because page changes here, at the end. The page left is off screen
  // by now, so its jump to the resting place is not seen.
  auto arrived = [self, from, to, restX] {
    if (!self) return;
    if (engine::ui::Rect* left = At(self->containerSkin, size_t(from))) left->setAnchoredPosition({restX, 0.f});
    self->canClick = true;
    self->page = to;
  };
  // The arrival has to run even without a container to move, or canClick would stay false and the
  // pages would be stuck.
  if (leaving)
    tweens.anchoredPosition(*leaving, {leaveX, 0.f}, kSlideSeconds, {.whenDone = arrived});
  else
    Chronos::WaitOnSecond(arrived, float(kSlideSeconds));
}

// --- Ownership -------------------------------------------------------------------------------------

int32_t UIShop::Bought() const {
  engine::Ref<GameManager> game = GameManager::Instance();
  return game ? std::max(game->TotalSkin(), 0) : 0;  // a damaged record may hold less
}

int32_t UIShop::Price() const { return ClampCount(rules::NextSkinPrice(Bought())); }

std::optional<int32_t> UIShop::UnlockedBy(int32_t bought) const {
  // Widened before the addition, so the largest 32-bit count cannot overflow. Were the order 0213,
  // one skin bought would read position 2 and give skin 1. A position past the end, a character
  // that is no digit or an id without a card gives nothing.
  const int64_t position = int64_t{bought} + 1;
  if (position < 0 || position >= int64_t(skinOrder.size())) return std::nullopt;
  const char digit = skinOrder[size_t(position)];
  const int32_t id = digit - '0';
  if (digit < '0' || digit > '9' || size_t(id) >= skin.size()) return std::nullopt;
  return id;
}

bool UIShop::Owned(int32_t id) const {
  // Skins are single digits in the order string, so an id outside 0 to 9 cannot be found there.
  if (id < 0 || id > 9) return false;
  // The skin at position 0 is owned from the start, the one at position n once n are bought.
  const size_t position = skinOrder.find(char('0' + id));
  return position != std::string::npos && int64_t(position) <= Bought();
}

int32_t UIShop::UsableSkin() const {
  engine::Ref<GameManager> game = GameManager::Instance();
  const int32_t used = game ? game->SkinUsed() : 0;
  if (used >= 0 && size_t(used) < skin.size() && Owned(used)) return used;
  DebugLog::LogWarning("UIShop: the skin in use (" + std::to_string(used) + ") is not an owned skin; skin 0 it is");
  // Nothing is stored here; it is the caller's Choose that puts skin 0 into use.
  return 0;
}

bool UIShop::receive(std::string_view operation) {
  // The arrows count as presses, not swipes, so they give feedback even when the slide is refused.
  if (operation == "Next") Next(false);
  else if (operation == "Prev") Prev(false);
  else return false;
  return true;
}

// Hands over each Ref and list of Refs the class holds, those the shop does not use included; a
// new one has to be added by hand.
void UIShop::visitRefs(engine::RefVisitor& visit) {
  visit(backHome);
  visit(money);
  visit(tabImg);
  visit(notchPhone);
  visit(buySkin);
  visit(soldOut);
  visit(purchasing);
  visit(watchAds);
  visit(toggleGroup);
  visit(toggleGroupBox);
  visit(price);
  visit(skin);
  visit(skinBox);
  visit(skinAnim);
  visit(notif);
  visit(getCoin);
  visit(coinObj);
  visit(pages);
  visit(containerSkin);
  visit(lockedSkin);
  visit(lockedSkinButton);
  visit(skinButton);
  visit(skinBtn);
  visit(skinImg);
  visit(lockedSkinBox);
  visit(lockedSkinButtonBox);
  visit(skinButtonBox);
  visit(skinBtnBox);
  visit(skinImgBox);
}
