// The shop's answer to a Buy the money does not cover: a shake of the button and a hint that
// fades, the purchase still refused; a Buy greyed because every skin is sold gets no answer.
#include <gtest/gtest.h>

#include "tests/payouts/shop_fixture.h"
#include "ui/short_of_coins.h"

namespace {

class ShortOfCoinsTest : public ShopTest {
 protected:
  ShortOfCoins& answer() { return *ui().shop->findChild("Sheet/Content")->get<ShortOfCoins>(); }
  engine::SceneObject& hint() { return *Widget("Sheet/Content/ShortOfCoins"); }
  float BuyX() { return shop().buySkin->object().get<engine::ui::Rect>()->anchoredPosition().x; }
};

TEST_F(ShortOfCoinsTest, ABuyTheMoneyDoesNotCoverShakesAndSaysWhy) {
  OpenShop(3999);
  ASSERT_FALSE(BuyInteractable());
  const float rest = BuyX();
  SoundsSinceLastLook();
  ASSERT_TRUE(Tap(Widget("Sheet/Content/Buy")));
  EXPECT_TRUE(hint().activeInScene());
  EXPECT_EQ(Count(SoundsSinceLastLook(), "Decline"), 1);
  float widest = 0.f;
  for (double t = 0; t < ShortOfCoins::kShakeSeconds; t += kFrame) {
    widest = std::max(widest, std::abs(BuyX() - rest));
    frame(kFrame);
  }
  EXPECT_GT(widest, ShortOfCoins::kShakeWidth * 0.5f);
  EXPECT_EQ(BuyX(), rest) << "the button comes back to its place";
  Seconds(ShortOfCoins::kHintSeconds);
  EXPECT_FALSE(hint().activeInScene());
  EXPECT_EQ(game().Money(), 3999);
  EXPECT_EQ(game().TotalSkin(), 0);
  EXPECT_FALSE(shop().Rolling());
}

TEST_F(ShortOfCoinsTest, ABuyThatIsPaidForOrSoldOutGetsNoAnswer) {
  OpenShop(4000);
  ASSERT_TRUE(Tap(Widget("Sheet/Content/Buy")));
  EXPECT_TRUE(shop().Rolling());
  EXPECT_FALSE(answer().Answering());
  // Greyed while the roulette runs: a press is no shortage of coins.
  ASSERT_TRUE(Tap(Widget("Sheet/Content/Buy")));
  EXPECT_FALSE(answer().Answering());
  ASSERT_TRUE(SecondsUntil(8, [&] { return !shop().Rolling(); }));
  game().TotalSkin(shop().skinTotal);
  game().Money(0);
  Seconds(0.1);
  ASSERT_TRUE(Tap(Widget("Sheet/Content/Buy")));
  EXPECT_FALSE(answer().Answering());
}

}  // namespace
