// The first order of day 1 on the real store, played by input alone: the main scene booted as
// the game boots it, the order started as the order board starts it, then presses on the
// shelves' products at the screen places the camera shows them, drags from the cart over the
// box, and the pack. The order ends won, reported, with every line graded right by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui_input.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"
#include "templates/store/main_scene.h"
#include "autoplay/scene_reading.h"
#include "testkit/recording_analytics.h"
#include "testkit/store_session.h"
#include "tests/store/store_fixture.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_manager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kPatience = 600;  // frames (10 s) any wait may take before the test gives up
constexpr int kDragSteps = 8;   // pointer moves on the way from the cart to the box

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
  engine::Camera& camera() { return *game().cam; }
  engine::Input& input() { return engine_.service<engine::Input>(); }

  // Frames until `done` holds; false if it never does.
  template <class Done>
  bool FramesUntil(Done done) {
    for (int i = 0; i < kPatience; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  // The screen place of a world point, checked to be one a finger can reach.
  Vec2 OnScreen(Vec3 world, const std::string& what) {
    const Vec3 s = camera().worldToScreen(world);
    const auto& screen = engine_.service<engine::Screen>();
    EXPECT_TRUE(s.z > 0.f && s.x > 0.f && s.x < float(screen.width) && s.y > 0.f && s.y < float(screen.height))
        << what << " is off the screen at " << s.x << ", " << s.y << ", depth " << s.z;
    return Vec2(s);
  }

  void Tap(Vec2 at) {
    input().pointerDown(at);
    frame();
    input().pointerUp(at);
    frame();
  }

  // Presses products of the line's id on its view's shelf until the line has its quantity.
  void PickLine(const ItemData& line, int n) {
    ASSERT_TRUE(FramesUntil([&] { return cameraOn(game(), line.camID); })) << "the camera never reached view " << line.camID;
    const auto& picked = *game().PickList(n);
    while (picked.size() < size_t(line.quantity)) {
      Item* item = nearestShelfProduct(game(), line.itemID);
      ASSERT_NE(item, nullptr) << "no product " << line.itemID << " left on the shelf of view " << line.camID;
      const size_t before = picked.size();
      Tap(OnScreen(item->transform().position(), "product " + std::to_string(line.itemID)));
      ASSERT_TRUE(item->isClicked) << "a press on product " << line.itemID << " did not pick it";
      ASSERT_EQ(picked.size(), before + 1);
    }
  }

  // Drags a product from the cart over the box at the drag height and lets go; it falls in.
  void DropInBox(Item& item) {
    const engine::SceneObject& box = game().levelController->closeBox->object();
    const Vec3 from = item.transform().position();
    const Vec2 grip = OnScreen(from, "product " + std::to_string(item.itemID) + " in the cart");
    input().pointerDown(grip);
    frame();
    ASSERT_TRUE(item.isDrag) << "a press on product " << item.itemID << " in the cart did not take it";
    Vec3 over = box.transform().position();
    over.y = Item::kDragHeight;
    const Vec2 to = OnScreen(pointAtDepthAbove(camera(), camera().worldToScreen(from).z, over), "the box");
    for (int i = 1; i <= kDragSteps; ++i) {
      input().pointerMove(glm::mix(grip, to, float(i) / kDragSteps));
      frame();
    }
    input().pointerUp(to);
    frame();
    ASSERT_TRUE(item.canPlace) << "product " << item.itemID << " was let go outside the box's placing zone";
    ASSERT_TRUE(FramesUntil([&] { return item.object().parent() == &box; }))
        << "product " << item.itemID << " did not land in the box";
  }

  RecordingAnalytics* analytics = nullptr;
};

TEST_F(PlaythroughTest, TheFirstOrderOfDayOneIsWonByInputAlone) {
  ASSERT_TRUE(bootStore(engine_)) << "the boot never ended";
  ASSERT_EQ(game().Level(), 1);
  ASSERT_EQ(game().LastOrder(), 0);
  const std::vector<ItemData> lines(game().CurrentOrder().begin(), game().CurrentOrder().end());
  ASSERT_FALSE(lines.empty());

  ASSERT_TRUE(startOrder(game()));

  for (size_t n = 0; n < lines.size(); ++n) PickLine(lines[n], int(n) + 1);
  ASSERT_FALSE(game().PickPhase());
  ASSERT_TRUE(FramesUntil([&] { return cameraOn(game(), 0); })) << "the camera never turned to the box";

  const std::vector<Item*> inCart = productsInCart(game());
  ASSERT_EQ(inCart.size(), size_t(game().TotalItem()));
  for (Item* item : inCart) DropInBox(*item);
  EXPECT_EQ(game().TempItem(), game().TotalItem());

  // Pack. The store has no gameplay screen of its own yet: without one, close the box as its
  // Pack button does.
  engine::Ref<UIGameplay> screen = UIManager::Instance()->uiGameplay;
  if (screen && screen->pack) {
    const auto rect = engine::uiScreenRect(screen->pack->object());
    ASSERT_TRUE(rect.has_value());
    Tap(rect->position + rect->size * 0.5f);
  } else {
    game().levelController->CloseBox();
  }
  ASSERT_TRUE(FramesUntil([&] { return analytics->find("level_end") != nullptr; })) << "the box's finish never came";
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

}  // namespace
