// A level reload while products still have actions pending: the delayed cart sound, camera
// moves and their completions, a product held under the finger. Nothing touches what is gone.
#include "tests/gameplay/fixture.h"

namespace {

class ReloadTest : public GameplayTest {
 protected:
  void SetUp() override {
    LoadStage();
    LoadLevel();
    StartOrder();
  }
};

TEST_F(ReloadTest, PendingPickActionsOutliveTheLevelSceneHarmlessly) {
  Item* first = Product(kCola);
  const engine::Ref<Item> picked(first);
  Tap(first->transform().position());
  Tap(Product(kCola)->transform().position());  // line 1 done: a re-aim on the same view
  Tap(Product(kOtherCola)->transform().position());  // line 2 done: a move to view 2 is under way
  ASSERT_TRUE(game().IsTransition());
  LoadLevel();  // the level scene goes, the sound and the moves are still pending
  EXPECT_FALSE(picked);
  EXPECT_TRUE(game().item1().empty());
  Seconds(2);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(game().IsTransition());
}

TEST_F(ReloadTest, AProductHeldWhileItsSceneGoesGetsNoMoreHooks) {
  for (int id : {kCola, kCola, kOtherCola, kJuice}) PickProduct(id);
  Seconds(2);
  Item* held = nullptr;
  for (Item* item : game().environment->findAllInChildren<Item>())
    if (item->isClicked) held = item;
  ASSERT_NE(held, nullptr);
  Press(held->transform().position());
  ASSERT_TRUE(held->isDrag);
  LoadLevel();
  MoveTo(BoxAt());
  Release();
  Seconds(1);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(game().TempItem(), 0);
}

}  // namespace
