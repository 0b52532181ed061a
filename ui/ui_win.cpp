/*
 * Fills the end-of-order screen and carries out its payout. EnableUI re-arms the screen, stores
 * the graded reward in the game manager's TempMoney and picks the offer; the button callbacks then
 * lead to Continue or WatchAds, whose callbacks are VideoReward and Continue. Both payout paths
 * set paying_ first, record what is owed, set temp and tempTotalCoin, and only then start the coin
 * flight and the delayed Leave. TempMoney and tripleAds must therefore stay unchanged between the
 * showing and the payout.
 */
#include "ui/ui_win.h"

#include <optional>
#include <string>

#include "core/chronos.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "gameplay/game_manager.h"
#include "gameplay/rules.h"
#include "services/ads_manager.h"
#include "ui/coin_flight.h"
#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"

namespace {

using screens::At;
using screens::SetActive;
using screens::SetText;

constexpr float kLeaveDelay = 1.f;  // after the payout starts; the sixth coin lands at 1.1 s, under the cover
const char* const kVideoPlace = "multiply";

}  // namespace

int32_t UIWin::Multiplier() const { return rules::OfferMultiplier(tripleAds); }

void UIWin::onBegin() {
  anim = object().get<engine::AnimationPlayer>();
  engine::Ref<UIWin> self(this);
  // The callbacks test the reference when they run, not when they are added, since a press can
  // come much later.
  for (const engine::Ref<engine::ui::Button>& offer : watchAds)
    if (offer) offer->onClick.add([self] { if (self) self->WatchAds(); });
  if (cont) cont->onClick.add([self] { if (self) self->Continue(); });
}

void UIWin::EnableUI() {
  paying_ = false;
  // A video asked for on an earlier showing pays nothing on this one.
  if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->CancelRewardedVideo(video_);
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;

  SetText(playerCoin, std::to_string(game->Money()));
  screens::PlaySFX(SFX::WIN);
  // All rows are hidden first, so an order with fewer lines than the previous one leaves no stale
  // rows behind.
  for (const engine::Ref<engine::ui::Text>& row : itemRequire)
    if (row) SetActive(row->object().parent(), false);
  // Drawn before the amounts are written, because Multiplier() reads this flag both for the text
  // below and later for the payout.
  tripleAds = engine::Engine::current().service<engine::Random>().value() > 0.5;
  SetActive(At(watchAds, 0), !tripleAds);
  SetActive(At(watchAds, 1), tripleAds);

  // The order just packed, as its box closed; a showing without one grades the order as it stands.
  const std::optional<rules::OrderGrade>& packed = game->Order().grade();
  const rules::OrderGrade grade = packed ? *packed : rules::Grade(game->CurrentOrder(), game->Order().AllPicks());
  for (size_t i = 0; i < grade.lines.size(); ++i) {
    const rules::LineGrade& line = grade.lines[i];
    engine::ui::Text* row = At(itemRequire, i);
    if (row) SetActive(row->object().parent(), true);
    SetText(row, std::to_string(line.picked) + "/" + std::to_string(line.wanted));
    SetText(At(itemName, i), captions_.Caption(line.itemID));
    // The mark changes only when both sprites are configured; a line with 2 picked of 3 wanted is
    // not complete and takes sprite 0.
    if (engine::ui::Image* mark = At(itemDone, i); mark && itemSpr.size() >= 2) mark->sprite = itemSpr[line.complete() ? 1 : 0];
  }
  game->TempMoney(grade.reward);

  // The offer shown pays this much.
  SetText(rewardMultiplier, std::to_string(rules::Multiplied(game->TempMoney(), Multiplier())));
  SetText(reward, kRewardLine + std::to_string(game->TempMoney()));
  SetText(title, std::string(grade.title()));
}

void UIWin::Continue() {
  engine::Ref<GameManager> game = GameManager::Instance();
  // With no game manager this returns before paying_ is set, so a later press can still pay.
  if (paying_ || !game) return;
  paying_ = true;
  screens::PressFeedback();
  game->CountOrder();  // the base reward is owed from here on
  // Integer division drops the remainder: a reward of 200 over six coins gives 33 each, 198 in
  // total, which is why the exact end total is handed to the flight as well.
  temp = game->TempMoney() / CoinFlight::kCoins;
  // Widened to 64 bits before adding, so the sum cannot overflow ahead of the clamp. It adds the
  // whole reward to Money(), which is right only while CountOrder leaves the reward owed instead
  // of adding it to Money().
  tempTotalCoin = ClampCount(int64_t{game->Money()} + game->TempMoney());
  GetMoneyAnimation();
  engine::Ref<UIWin> self(this);
  Chronos::WaitOnRealtimeSecond([self] { if (self) self->Leave(); }, kLeaveDelay);
}

void UIWin::WatchAds() {
  if (paying_) return;
  screens::PressFeedback();
  engine::Ref<AdsManager> ads = AdsManager::Instance();
  if (!ads) return;
  ads->SendAnalytics("rv_attempt", "rv_place", kVideoPlace);
  engine::Ref<UIWin> self(this);
  // The second callback falls back to Continue, which pays the base reward, or does nothing if a
  // payout has already begun. The request is kept so that the next EnableUI can cancel it.
  video_ = ads->ShowRewardedVideo([self] { if (self) self->VideoReward(); }, [self] { if (self) self->Continue(); });
}

void UIWin::VideoReward() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (paying_ || !game) return;  // paid already
  paying_ = true;
  if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->SendAnalytics("rv_rewarded", "rv_place", kVideoPlace);
  const int32_t base = game->TempMoney();
  const int32_t multiplied = rules::Multiplied(base, Multiplier());
  {
    // The order (with its base reward) and the video's extra are owed before a coin flies.
    GameManager::SaveBatch batch;
    game->CountOrder();
    // CountOrder covers the base, so only the difference is added here: with a base of 150 tripled
    // to 450, this owes 300.
    rules::Owe(*game, int64_t{multiplied} - base);
  }
  temp = multiplied / CoinFlight::kCoins;
  tempTotalCoin = ClampCount(int64_t{game->Money()} + multiplied);
  // The offer is taken: its line now reads as the reward paid, where the offer stood.
  for (const engine::Ref<engine::ui::Button>& offer : watchAds) SetActive(offer.get(), false);
  SetText(rewardMultiplier, kRewardLine + std::to_string(multiplied));
  GetMoneyAnimation();
  engine::Ref<UIWin> self(this);
  Chronos::WaitOnSecond([self] { if (self) self->Leave(); }, kLeaveDelay);
}

void UIWin::GetMoneyAnimation() {
  engine::Ref<UIWin> self(this);
  CoinFlight::Actions show;
  // Rereads Money() after each coin instead of adding up temp, so the text follows the game's own
  // count.
  show.afterEach = [self] {
    engine::Ref<GameManager> game = GameManager::Instance();
    if (self && game) SetText(self->playerCoin, std::to_string(game->Money()));
  };
  CoinFlight::Run(getCoin, coinObj, temp, tempTotalCoin, std::move(show));
}

void UIWin::Leave() {
  engine::Ref<GameManager> game = GameManager::Instance();
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!game || !ui) return;
  // paying_ is still true here and stays so until the next EnableUI, so presses during the
  // transition cannot pay again.
  if (game->CheckResult())
    ui->StartTransition(UISTATE::RESULT);
  else
    ui->StartTransition(0, true);
}

// Every Ref field of the class is passed on, the vectors of them included; a new one has to be
// added here too.
void UIWin::visitRefs(engine::RefVisitor& visit) {
  visit(playerCoin);
  visit(reward);
  visit(rewardMultiplier);
  visit(title);
  visit(itemRequire);
  visit(itemName);
  visit(watchAds);
  visit(cont);
  visit(itemDone);
  visit(getCoin);
  visit(coinObj);
  visit(anim);
}
