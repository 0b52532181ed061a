// The order board: the current order's card in view and the others off every screen's edge,
// the lines of every present order filled in with their products, the current order spawned;
// and Next, which starts the order once: one "level_start", play on, the camera on the first
// line's view, a fade into the gameplay screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "gameplay/spawn_item.h"
#include "testkit/recording_analytics.h"
#include "templates/products/product_picture.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_order.h"

namespace {

ItemData Line(int32_t id, int32_t camID, int32_t quantity) {
  return {.itemID = id, .camID = camID, .quantity = quantity, .brandID = {}};
}

// Three orders; the second has its first line on view 2.
const std::vector<ItemData> kFirst{Line(101, 1, 2), Line(108, 1, 1), Line(207, 2, 3)};
const std::vector<ItemData> kSecond{Line(207, 2, 1), Line(306, 3, 4)};
const std::vector<ItemData> kThird{Line(405, 4, 1), Line(504, 5, 2), Line(603, 6, 1), Line(702, 7, 5), Line(801, 8, 1)};

class OrderBoardTest : public ScreenTest {
 protected:
  OrderBoardTest() {
    auto recorder = std::make_unique<RecordingAnalytics>();
    analytics = recorder.get();
    engine_.install<AnalyticsService>(std::move(recorder));
  }
  void SetUp() override {
    ASSERT_TRUE(Boot());
    board = controller<UIOrder>(ui().order);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->orderContainer.size(), 4u);
    ASSERT_EQ(board->orderDetails.size(), 4u);
  }
  // The board as the menu's Play opens it, on a day of three orders with `done` of them done.
  void OpenBoard(int done) {
    {
      GameManager::SaveBatch batch;
      SetDay({kFirst, kSecond, kThird}, done);
      game().CurrLevel(7);
    }
    ui().UIState(UISTATE::ORDER, 0);
    Seconds(0.5);  // the products load
  }
  float CardX(size_t k) const { return board->orderContainer[k]->anchoredPosition().x; }

  RecordingAnalytics* analytics = nullptr;
  UIOrder* board = nullptr;
};

TEST_F(OrderBoardTest, CurrentCardInViewEveryPresentOrderListedItsProductsSpawned) {
  OpenBoard(2);
  ASSERT_TRUE(ui().order->activeFlag());
  for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(CardX(k), k == 2 ? 0.f : 700.f) << "card " << k;

  const std::vector<ItemData>* orders[] = {&kFirst, &kSecond, &kThird, nullptr};
  for (size_t k = 0; k < 4; ++k) {
    const UIOrder::OrderDetail& detail = board->orderDetails[k];
    const size_t lines = orders[k] ? orders[k]->size() : 0;
    for (size_t i = 0; i < detail.order.size(); ++i) {
      SCOPED_TRACE("card " + std::to_string(k) + ", line " + std::to_string(i));
      ASSERT_TRUE(detail.order[i]);
      EXPECT_EQ(detail.order[i]->activeFlag(), i < lines);
      if (i >= lines) continue;
      const ItemData& line = (*orders[k])[i];
      EXPECT_EQ(detail.require[i]->text, "x" + std::to_string(line.quantity));
      const ProductTag* product = board->Product(line.itemID);
      ASSERT_NE(product, nullptr);
      const OrderLine& look = *detail.order[i]->get<OrderLine>();
      EXPECT_EQ(look.name->text, product->name);
      EXPECT_EQ(look.swatch->sprite, productPictureSprite(line.itemID));
      EXPECT_FALSE(look.band->object().activeFlag()) << "the picture shows the product whole";
    }
  }
  EXPECT_EQ(board->Product(101)->name, "Fizzo Cola");

  // Spawn point i shows line i of the current order.
  for (size_t i = 0; i < kThird.size(); ++i) {
    ASSERT_LT(i, game().spawnItem.size());
    const engine::Ref<engine::SceneObject>& shown = game().spawnItem[i]->currItem;
    ASSERT_TRUE(shown) << "spawn point " << i;
    EXPECT_EQ(shown->name(), board->Product(kThird[i].itemID)->name);
  }
}

struct ScreenSize {
  int width, height;
};

// Phones small, large and tall, and a 4:3 tablet, whose canvas is the widest.
class OrderBoardOnScreen : public OrderBoardTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  OrderBoardOnScreen() {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = GetParam().width;
    screen.height = GetParam().height;
  }
};

INSTANTIATE_TEST_SUITE_P(Sizes, OrderBoardOnScreen,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}, ScreenSize{1080, 2340},
                                           ScreenSize{1536, 2048}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

TEST_P(OrderBoardOnScreen, CardsOutOfViewLieBeyondTheScreensEdge) {
  OpenBoard(1);
  const auto& screen = engine_.service<engine::Screen>();
  for (size_t k = 0; k < 4; ++k) {
    const engine::ScreenRect r = board->orderContainer[k]->screenRect();
    if (k == 1) {
      EXPECT_GE(r.position.x, 0.f);
      EXPECT_LE(r.position.x + r.size.x, float(screen.width));
    } else {
      EXPECT_GE(r.position.x, float(screen.width)) << "card " << k;
    }
  }
}

TEST_F(OrderBoardTest, NextStartsTheOrderOnce) {
  OpenBoard(1);
  ASSERT_TRUE(board->next);
  const size_t pulses = engine_.service<engine::Vibration>().pulses().size();
  ASSERT_TRUE(Tap(&board->next->object()));
  ASSERT_TRUE(Tap(&board->next->object()));  // a second tap meets the input blocker

  ASSERT_EQ(analytics->events.size(), 1u);
  const RecordedEvent& start = analytics->events.front();
  EXPECT_EQ(start.name, "level_start");
  ASSERT_EQ(start.parameters.size(), 2u);
  EXPECT_EQ(start.parameters[0].name, "level");
  EXPECT_EQ(start.parameters[0].value, "7");
  EXPECT_EQ(start.parameters[1].name, "order");
  EXPECT_EQ(start.parameters[1].value, "2");
  EXPECT_EQ(engine_.service<engine::Vibration>().pulses().size(), pulses + 1);
  EXPECT_TRUE(game().IsGameplay());
  EXPECT_TRUE(ui().transition->activeFlag());

  // Covered, the board gives way to play with the camera on the first line's view.
  const double inGame = TimeUntil(1, [&] { return ui().currState == UISTATE::INGAME; });
  EXPECT_NEAR(inGame, 0.3, 0.05);
  EXPECT_FALSE(ui().order->activeFlag());
  EXPECT_TRUE(SecondsUntil(1, [&] { return cameraOn(game(), kSecond.front().camID); }));
  EXPECT_TRUE(SecondsUntil(1, [&] { return !ui().transition->activeFlag(); }));
  EXPECT_EQ(analytics->events.size(), 1u);
}

}  // namespace
