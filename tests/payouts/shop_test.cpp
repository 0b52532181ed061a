// The skin shop driven by taps: the roulette purchases in their fixed order, choosing owned
// skins, free coins for a video, the pages, and what a damaged record or template may hold.
#include <cmath>

#include "gameplay/level_controller.h"
#include "testkit/recording_analytics.h"
#include "tests/payouts/shop_fixture.h"

namespace {

std::string Parameters(const RecordedEvent& e) {
  std::string out;
  for (const AnalyticsParameter& p : e.parameters) out += (out.empty() ? "" : " ") + p.name + "=" + p.value;
  return out;
}

TEST_F(ShopTest, NewPlayerOwnsSkinZeroInUseAndTheRestLocked) {
  OpenShop(100);
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Choosable(0));
  EXPECT_TRUE(InUseLook(0));
  EXPECT_TRUE(card(0).get<engine::ui::Toggle>()->on());
  for (int id : kOrder) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Locked(id));
    EXPECT_FALSE(Choosable(id));
    EXPECT_FALSE(InUseLook(id));
  }
  EXPECT_EQ(PriceText(), "4000");
  EXPECT_EQ(MoneyText(), "100");
  EXPECT_FALSE(BuyInteractable());
  EXPECT_FALSE(shop().notif->activeFlag());
  EXPECT_FALSE(shop().soldOut->activeFlag());
  EXPECT_FALSE(ui().canBuy);
}

TEST_F(ShopTest, FirstPurchaseRollsOverLockedSkinsAndLandsOnSkinTwo) {
  OpenShop(5000);
  EXPECT_TRUE(BuyInteractable());
  EXPECT_TRUE(shop().notif->activeFlag());
  EXPECT_TRUE(ui().canBuy);
  SoundsSinceLastLook();

  const Roll roll = Purchase();
  const std::vector<std::string> sounds = SoundsSinceLastLook();
  EXPECT_GE(roll.moves, 13);
  EXPECT_LE(roll.moves, 19);
  EXPECT_EQ(Count(sounds, "Random"), int(roll.candidates.size()));  // each move onto another card clicks
  EXPECT_EQ(Count(sounds, "Upgrade"), 1);          // BUY, when the button was pressed
  EXPECT_EQ(Count(sounds, "GetSkin"), 1);
  for (int c : roll.candidates) EXPECT_NE(c, 0) << "only locked skins are rolled over";
  EXPECT_EQ(roll.candidates.back(), 2);
  EXPECT_EQ(roll.landedOn, 2);
  EXPECT_TRUE(roll.blockerUpThroughout);
  EXPECT_TRUE(roll.purchasingThroughout);

  EXPECT_FALSE(BlockerUp());
  EXPECT_FALSE(shop().purchasing->activeFlag());
  EXPECT_EQ(game().Money(), 1000);
  EXPECT_EQ(game().TotalSkin(), 1);
  EXPECT_EQ(game().SkinUsed(), 2);
  EXPECT_TRUE(game().skinBought[2]);
  EXPECT_FALSE(Locked(2));
  EXPECT_TRUE(Choosable(2));
  EXPECT_TRUE(InUseLook(2));
  EXPECT_FALSE(InUseLook(0));
  EXPECT_FALSE(Highlighted(2));
  EXPECT_EQ(PriceText(), "6000");
  EXPECT_EQ(MoneyText(), "1000");
  EXPECT_FALSE(BuyInteractable());
  EXPECT_FALSE(ui().canBuy);
  EXPECT_EQ(game().skinPreview->ActiveSkinIndex(), 2);
}

TEST_F(ShopTest, FivePurchasesFollowTheOrderAtRisingPricesThenSoldOut) {
  OpenShop(0);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE("purchase " + std::to_string(n + 1));
    EXPECT_EQ(PriceText(), std::to_string(kPrices[n]));
    game().Money(kPrices[n] + 7);
    shop().EnableUI();
    ASSERT_TRUE(BuyInteractable());
    const Roll roll = Purchase();
    EXPECT_EQ(roll.landedOn, kOrder[n]);
    EXPECT_EQ(game().Money(), 7);
    EXPECT_EQ(game().TotalSkin(), n + 1);
    if (n < 4) {
      EXPECT_GE(roll.moves, 13);
      EXPECT_LE(roll.moves, 19);
      EXPECT_GT(roll.seconds, 4.0);
      EXPECT_FALSE(shop().soldOut->activeFlag());
    } else {
      // The last skin: one move, straight onto it, and the landing a second later.
      EXPECT_NEAR(roll.seconds, 1.0, 0.1);
      EXPECT_EQ(roll.moves, 1);
      EXPECT_EQ(roll.candidates, std::vector<int>{3});
    }
  }
  EXPECT_TRUE(shop().soldOut->activeInScene());
  EXPECT_FALSE(BuyInteractable());
  game().Money(1000000);
  shop().EnableUI();
  EXPECT_FALSE(BuyInteractable()) << "sold out, whatever the money";
  EXPECT_FALSE(shop().notif->activeFlag());
  shop().BuySkin();  // called all the same: nothing to roll
  EXPECT_FALSE(shop().Rolling());
  EXPECT_EQ(game().Money(), 1000000);
  for (int id = 0; id < 6; ++id) EXPECT_TRUE(game().skinBought[size_t(id)]) << id;
}

TEST_F(ShopTest, ChoosingAnOwnedSkinDressesCartAndPreviewLockedOnesStayOut) {
  OpenShop(5000);
  Purchase();  // skin 2, now in use
  ASSERT_EQ(game().SkinUsed(), 2);
  const engine::Ref<engine::SceneObject> cartBefore = game().levelController->cart;
  SoundsSinceLastLook();

  // Back to skin 0: its toggle was on before the purchase, and a tap must still reach it.
  ASSERT_TRUE(Tap(&card(0)));
  EXPECT_EQ(Count(SoundsSinceLastLook(), "Accept"), 1);
  EXPECT_EQ(game().SkinUsed(), 0);
  EXPECT_TRUE(InUseLook(0));
  EXPECT_FALSE(InUseLook(2));
  EXPECT_EQ(Look(2), shop().skinSpr[UIShop::OWNED].colour);
  EXPECT_FALSE(cartBefore) << "the old cart model is gone";
  ASSERT_TRUE(game().levelController->cart);
  EXPECT_NE(game().levelController->cart->name().find(cartStyles()[0].name), std::string::npos);
  EXPECT_EQ(game().skinPreview->ActiveSkinIndex(), 0);

  ASSERT_TRUE(Tap(&card(2)));
  EXPECT_EQ(game().SkinUsed(), 2);
  EXPECT_EQ(game().skinPreview->ActiveSkinIndex(), 2);

  // A locked skin (5, on the next page) takes no tap.
  shop().Next(false);
  Seconds(0.6);
  ASSERT_TRUE(Tap(&card(5)));
  EXPECT_EQ(game().SkinUsed(), 2);
  EXPECT_TRUE(Locked(5));
  EXPECT_EQ(Count(SoundsSinceLastLook(), "Accept"), 2);  // the arrow and skin 2, not skin 5
}

TEST_F(ShopTest, FreeCoinsVideoPaysFortyOneFiveTimesThenExactlyTwoFifty) {
  auto recorder = std::make_unique<RecordingAnalytics>();
  RecordingAnalytics* analytics = recorder.get();
  engine_.install<AnalyticsService>(std::move(recorder));
  OpenShop(1234);
  Seconds(2);  // the video loads
  shop().EnableUI();
  ASSERT_TRUE(shop().watchAds->interactable);
  ASSERT_TRUE(Tap(Widget("Sheet/Content/FreeCoins")));
  ASSERT_NE(analytics->find("rv_attempt"), nullptr);
  EXPECT_EQ(Parameters(*analytics->find("rv_attempt")), "rv_place=get_coins");
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(game().Money(), 1234) << "nothing before the video ends";
  ASSERT_TRUE(ads().endShow(AdShowCompletion::COMPLETED));
  frame(kFrame);
  ASSERT_NE(analytics->find("rv_rewarded"), nullptr);
  EXPECT_EQ(Parameters(*analytics->find("rv_rewarded")), "rv_reward=get_coins");

  std::vector<int> paid;
  int last = game().Money();
  for (double t = 0; t < 2; t += kFrame) {
    if (game().Money() != last) {
      paid.push_back(game().Money() - last);
      last = game().Money();
      EXPECT_EQ(MoneyText(), std::to_string(last));
    }
    if (!paid.empty() && paid.size() < 6) {
      EXPECT_TRUE(BlockerUp()) << "between the coins";
    }
    frame(kFrame);
  }
  EXPECT_EQ(paid, (std::vector<int>{41, 41, 41, 41, 41, 45}));
  EXPECT_EQ(game().Money(), 1234 + 250);
  EXPECT_EQ(game().PendingReward(), 0);
  EXPECT_FALSE(BlockerUp());
}

TEST_F(ShopTest, FreeCoinsWithoutAVideoOnlyCountTheAttempt) {
  auto recorder = std::make_unique<RecordingAnalytics>();
  RecordingAnalytics* analytics = recorder.get();
  engine_.install<AnalyticsService>(std::move(recorder));
  OpenShop(10);
  ads().setAvailable(false);
  shop().GetCoin();
  EXPECT_NE(analytics->find("rv_attempt"), nullptr);
  EXPECT_FALSE(ads().showing());
  Seconds(2);
  EXPECT_EQ(game().Money(), 10);
  EXPECT_EQ(analytics->find("rv_rewarded"), nullptr);
}

TEST_F(ShopTest, PagesSlideOneAtATimeAndRefuseBeyondEitherEnd) {
  OpenShop(0);
  auto x = [this](int page) { return shop().containerSkin.at(size_t(page))->anchoredPosition().x; };
  auto dotIsOn = [this](int page) { return shop().pages.at(size_t(page))->colour == shop().pageColor[0]; };
  EXPECT_EQ(shop().Page(), 0);
  EXPECT_TRUE(dotIsOn(0));

  struct Step {
    const char* what;
    bool next;
    int page;        // after the slide
    float xs[3];     // the containers' resting places then
  };
  const Step steps[] = {
      {"prev on page 0", false, 0, {0.f, 700.f, 1400.f}},
      {"next to page 1", true, 1, {-1400.f, 0.f, 1400.f}},
      {"next to page 2", true, 2, {-1400.f, -700.f, 0.f}},
      {"next on page 2", true, 2, {-1400.f, -700.f, 0.f}},
      {"prev to page 1", false, 1, {-1400.f, 0.f, 1400.f}},
      {"prev to page 0", false, 0, {0.f, 700.f, 1400.f}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const int from = shop().Page();
    ASSERT_TRUE(Tap(Widget(s.next ? "Sheet/Content/Next" : "Sheet/Content/Prev")));
    EXPECT_FALSE(shop().CanClick());
    // A second press meanwhile is refused, a swipe too.
    shop().Next(true);
    shop().Prev(true);
    Seconds(0.4);
    EXPECT_FALSE(shop().CanClick());
    EXPECT_EQ(shop().Page(), from);
    Seconds(0.15);
    EXPECT_TRUE(shop().CanClick());
    EXPECT_EQ(shop().Page(), s.page);
    EXPECT_TRUE(dotIsOn(s.page));
    for (int p = 0; p < 3; ++p) {
      EXPECT_FLOAT_EQ(x(p), s.xs[p]) << "page " << p;
      if (p != s.page) {
        EXPECT_FALSE(dotIsOn(p)) << "dot " << p;
      }
    }
  }
}

TEST_F(ShopTest, SwipesTurnPagesAndChooseNothing) {
  OpenShop(5000);
  Purchase();  // skin 2 in use, skin 0 owned: both on page 0
  auto& input = engine_.service<engine::Input>();
  // A drag from `offset` pixels right of the card's middle by (dx, dy) pixels, in eight moves.
  auto swipe = [&](const engine::SceneObject& from, float offset, float dx, float dy) {
    const engine::ScreenRect r = from.get<engine::ui::Rect>()->screenRect();
    const engine::Vec2 start = r.position + r.size * 0.5f + engine::Vec2(offset, 0.f);
    const engine::Vec2 step = engine::Vec2(dx, dy) / 8.f;
    input.pointerDown(start);
    frame(kFrame);
    for (int i = 1; i <= 8; ++i) {
      input.pointerMove(start + step * float(i));
      frame(kFrame);
    }
    input.pointerUp(start + step * 8.f);
    frame(kFrame);
    Seconds(0.6);
  };
  // A short drag or a steep one is no swipe.
  // On a 1080-pixel-wide screen a page unit is 1.75 pixels: a swipe is 105 pixels sideways.
  // Within skin 0's card, leftwards: the next page, and skin 0 is not chosen on the way.
  swipe(card(0), 150.f, -300.f, 10.f);
  EXPECT_EQ(shop().Page(), 1);
  EXPECT_EQ(game().SkinUsed(), 2);
  swipe(card(5), -150.f, 300.f, 0.f);
  EXPECT_EQ(shop().Page(), 0);
  // Too short, or too steep, is no swipe: released over the card, the short one chooses it.
  swipe(card(0), 100.f, -60.f, 0.f);
  EXPECT_EQ(shop().Page(), 0);
  EXPECT_EQ(game().SkinUsed(), 0);
  swipe(card(0), 100.f, -200.f, 160.f);
  EXPECT_EQ(shop().Page(), 0);
  // Behind the input blocker nothing turns.
  ui().RaycastTarget(true);
  swipe(card(0), 150.f, -300.f, 0.f);
  EXPECT_EQ(shop().Page(), 0);
}

TEST_F(ShopTest, HomeGoesBackToTheMenu) {
  OpenShop(0);
  SoundsSinceLastLook();
  ASSERT_TRUE(Tap(Widget("TopBar/Action")));
  EXPECT_EQ(Count(SoundsSinceLastLook(), "Accept"), 1);
  Seconds(0.3);
  EXPECT_EQ(ui().currState, UISTATE::SHOP);
  Seconds(0.1);
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_FALSE(ui().shop->activeFlag());
}

// What a damaged record, or a template with an odd unlock order, may hold.
class ShopRecordTest : public ShopTest {
 protected:
  // Boots on a stored record holding these values.
  void BootWith(int skinUsed, int totalSkin) {
    UserData record;
    record.skinUsed = skinUsed;
    record.totalSkin = totalSkin;
    record.money = 50000;
    engine::preferences().writeString(UserData::kKey, record.ToJson());
    ASSERT_TRUE(Boot());
    booted_ = true;
  }
};

TEST_F(ShopRecordTest, SkinInUseOutOfRangeOrLockedFallsBackToSkinZero) {
  struct Case {
    int skinUsed, totalSkin;
    int inUse;  // what the shop puts into use
  };
  const Case cases[] = {{-3, 0, 0}, {6, 2, 0}, {1000000, 5, 0}, {3, 0, 0}, {5, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skinUsed) + " with " + std::to_string(c.totalSkin) + " bought");
    engine::Engine fresh;  // each case its own run
    auto& screen = fresh.service<engine::Screen>();
    screen.width = 1080;
    screen.height = 1920;
    UserData record;
    record.skinUsed = c.skinUsed;
    record.totalSkin = c.totalSkin;
    engine::preferences().writeString(UserData::kKey, record.ToJson());
    buildMainScene(fresh);
    ASSERT_TRUE(bootStore(fresh));
    UIShop& s = *UIManager::Instance()->shop->get<UIShop>();
    EXPECT_EQ(GameManager::Instance()->SkinUsed(), c.inUse);
    EXPECT_EQ(s.skin.at(size_t(c.inUse))->get<engine::ui::Image>()->colour, s.skinSpr[UIShop::IN_USE].colour);
    EXPECT_EQ(GameManager::Instance()->skinPreview->ActiveSkinIndex(), c.inUse);
  }
}

TEST_F(ShopRecordTest, CountOfSkinsBoughtBeyondTheOrderIsSoldOutAndPricedSafely) {
  BootWith(0, 2000000000);
  OpenShop(2000000000);
  EXPECT_EQ(shop().Price(), 2147483647) << "saturates instead of wrapping";
  EXPECT_FALSE(BuyInteractable());
  EXPECT_TRUE(shop().soldOut->activeInScene());
  shop().BuySkin();
  EXPECT_FALSE(shop().Rolling());
  for (int id = 0; id < 6; ++id) EXPECT_FALSE(Locked(id)) << id;
}

TEST_F(ShopRecordTest, NegativeCountOfSkinsBoughtReadsAsNone) {
  BootWith(0, -4);
  OpenShop(5000);
  EXPECT_EQ(PriceText(), "4000");
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Locked(2));
  const Roll roll = Purchase();
  EXPECT_EQ(roll.landedOn, 2);
  EXPECT_EQ(game().TotalSkin(), 1);
}

TEST_F(ShopTest, UnlockOrderDigitsOutsideTheSkinsBuyNothing) {
  OpenShop(50000);
  for (const char* order : {"09", "0x", "0"}) {
    SCOPED_TRACE(order);
    shop().skinOrder = order;
    shop().BuySkin();
    EXPECT_FALSE(shop().Rolling());
    EXPECT_FALSE(BlockerUp());
    EXPECT_EQ(game().Money(), 50000);
  }
  EXPECT_FALSE(shop().UnlockedBy(-1000).has_value());
  EXPECT_FALSE(shop().UnlockedBy(2147483647).has_value());
}

TEST_F(ShopTest, RouletteWithNoLockedCardLeftStillLandsOnTheOrdersSkin) {
  OpenShop(5000);
  // Every lock marker hidden (a template that shows none): the draw has nothing to pick from.
  for (int id : kOrder) card(id).findChild("Locked")->setActive(false);
  const Roll roll = Purchase();
  EXPECT_EQ(roll.landedOn, 2);
  EXPECT_EQ(game().Money(), 1000);
  for (int c : roll.candidates) EXPECT_EQ(c, 2);
}

TEST_F(ShopTest, UpdateSkinUnlockRedrawsOwnershipFromTheSavedFlags) {
  OpenShop(0);
  game().skinBought[4] = true;
  shop().UpdateSkinUnlock();
  EXPECT_FALSE(Locked(4));
  EXPECT_TRUE(Choosable(4));
  EXPECT_TRUE(InUseLook(0));
  EXPECT_TRUE(Locked(2));
}

}  // namespace
