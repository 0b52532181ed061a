// The first order of day 1 on the real store, played by input alone: the main scene booted as
// the game boots it, the order started as the order board starts it, then presses on the
// shelves' products at the screen places the camera shows them, drags from the cart over the
// box, and a tap on the gameplay screen's Pack. The order ends won, reported, with every line
// graded right by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "gameplay/pick_hop.h"
#include "templates/store/main_scene.h"
#include "testkit/recording_analytics.h"
#include "testkit/store_finger.h"
#include "testkit/store_session.h"
#include "tests/store/store_fixture.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_manager.h"

namespace {

class PlaythroughTest : public StoreTest {
 protected:
  PlaythroughTest() {
    auto recorder = std::make_unique<RecordingAnalytics>();
    analytics = recorder.get();
    engine_.install<AnalyticsService>(std::move(recorder));
    buildMainScene(engine_);
    frame();
  }

  GameManager& game() { return *GameManager::Instance(); }

  RecordingAnalytics* analytics = nullptr;
  StoreFinger finger{engine_};
};

TEST_F(PlaythroughTest, TheFirstOrderOfDayOneIsWonByInputAlone) {
  ASSERT_TRUE(bootStore(engine_)) << "the boot never ended";
  ASSERT_EQ(game().Level(), 1);
  ASSERT_EQ(game().LastOrder(), 0);
  const std::vector<ItemData> lines(game().CurrentOrder().begin(), game().CurrentOrder().end());
  ASSERT_FALSE(lines.empty());

  ASSERT_TRUE(startOrder(game()));

  for (size_t n = 0; n < lines.size(); ++n) ASSERT_EQ(finger.pickLine(lines[n], int(n) + 1), "");
  ASSERT_FALSE(game().PickPhase());
  ASSERT_TRUE(finger.framesUntil([&] { return cameraOn(game(), 0); })) << "the camera never turned to the box";

  const std::vector<Item*> inCart = productsInCart(game());
  ASSERT_EQ(inCart.size(), size_t(game().TotalItem()));
  for (Item* item : inCart) ASSERT_EQ(finger.dropInBox(*item), "");
  EXPECT_EQ(game().TempItem(), game().TotalItem());

  // The gameplay screen's Pack button closes the box.
  engine::Ref<UIGameplay> screen = UIManager::Instance()->uiGameplay;
  ASSERT_TRUE(screen && screen->pack) << "no gameplay screen with a Pack button";
  ASSERT_TRUE(finger.tap(screen->pack->object())) << "Pack is not on the screen";
  ASSERT_TRUE(finger.framesUntil([&] { return analytics->find("level_end") != nullptr; })) << "the box's finish never came";
  const RecordedEvent& end = *analytics->find("level_end");
  ASSERT_EQ(end.parameters.size(), 2u);
  EXPECT_EQ(end.parameters[0].name, "level");
  EXPECT_EQ(end.parameters[0].value, "1");
  EXPECT_EQ(end.parameters[1].name, "order");
  EXPECT_EQ(end.parameters[1].value, "1");
  EXPECT_NE(UIManager::Instance()->currState, UISTATE::WIN);
  engine_.advance(2.1);
  EXPECT_EQ(UIManager::Instance()->currState, UISTATE::WIN);
  EXPECT_EQ(game().LastOrder(), 0);
  engine_.advance(1);
  EXPECT_EQ(game().LastOrder(), 1);

  // Graded as the win screen grades: per line, the picked products of its id, from any list.
  for (size_t n = 0; n < lines.size(); ++n) {
    int matching = 0;
    for (int list = 1; list <= 5; ++list)
      for (const auto& item : *game().PickList(list))
        if (item && item->itemID == lines[n].itemID) ++matching;
    EXPECT_EQ(matching, lines[n].quantity) << "line " << n + 1 << " (product " << lines[n].itemID << ")";
    for (const auto& item : *game().PickList(int(n) + 1)) EXPECT_EQ(item ? item->itemID : -1, lines[n].itemID);
  }
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// A pick puts the product in the cart at once, but what is seen of it hops there from the shelf:
// on the shelf in the frame of the press, above the straight way and swollen half way through,
// and back to its own place and size on the product once the hop is over.
TEST_F(PlaythroughTest, APickedProductIsSeenToHopFromTheShelfIntoTheCart) {
  ASSERT_TRUE(bootStore(engine_)) << "the boot never ended";
  ASSERT_TRUE(startOrder(game()));
  const ItemData line = game().CurrentOrder().front();
  ASSERT_TRUE(finger.framesUntil([&] { return cameraOn(game(), line.camID); }));
  Item* item = nearestShelfProduct(game(), line.itemID);
  ASSERT_NE(item, nullptr);
  engine::SceneObject& look = item->object().child(0);
  const engine::Vec3 shelf = look.transform().position(), restPlace = look.transform().localPosition();
  const engine::Vec3 restSize = look.transform().localScale();
  const engine::Camera& camera = *engine::Camera::primary();
  const engine::Vec3 at = camera.worldToScreen(item->transform().position());
  auto& input = engine_.service<engine::Input>();

  input.pointerDown({at.x, at.y});
  finger.frame();
  ASSERT_TRUE(item->isClicked);
  const engine::Vec3 body = item->transform().position();
  EXPECT_LT(glm::distance(look.transform().position(), shelf), 0.25f * glm::distance(body, shelf))
      << "the look left the shelf at once";
  input.pointerUp({at.x, at.y});

  const int halfWay = int(PickHop::kDuration * 60 / 2);
  for (int i = 1; i < halfWay; ++i) finger.frame();
  const engine::Vec3 seen = look.transform().position(), now = item->transform().position();
  const float along = std::clamp(glm::dot(seen - shelf, now - shelf) / glm::dot(now - shelf, now - shelf), 0.f, 1.f);
  EXPECT_GT(seen.y, glm::mix(shelf, now, along).y + PickHop::kArcHeight * 0.5f) << "no arc";
  EXPECT_GT(look.transform().localScale().y, restSize.y * (1.f + PickHop::kSwell * 0.5f)) << "no swell";

  for (int i = 0; i < halfWay + 2; ++i) finger.frame();
  EXPECT_EQ(look.transform().localPosition(), restPlace);
  EXPECT_EQ(look.transform().localScale(), restSize);
  EXPECT_FALSE(item->object().get<PickHop>()->hopping());
}

}  // namespace
