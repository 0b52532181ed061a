// Products handled through the input layer, as a player does: presses pick shelf products into
// the cart, drags carry them over the box; and one whole order played by input alone.
#include <algorithm>

#include "engine/platform.h"
#include "tests/gameplay/fixture.h"

namespace {

class PlayTest : public GameplayTest {
 protected:
  void SetUp() override {
    ServeStage(Orders());
    LoadStage();
    LoadLevel();
  }
  virtual std::vector<StageOrder> Orders() const { return DefaultOrders(); }
  // Beside the box on the packing counter, where no drag ends in it.
  static constexpr engine::Vec3 kBeside{-0.8f, 0.f, 0.f};
  // Picks every line of the default first order: kCola twice and kOtherCola on view 1, then
  // kJuice on view 2.
  void PickTheOrder() {
    PickProduct(kCola);
    PickProduct(kCola);
    PickProduct(kOtherCola);
    PickProduct(kJuice);
  }
  std::vector<Item*> InCart() const {
    std::vector<Item*> out;
    for (Item* item : game().environment->findAllInChildren<Item>())
      if (item->isClicked) out.push_back(item);
    return out;
  }
};

TEST_F(PlayTest, APressPicksIntoTheCartForTheLineBeingPicked) {
  StartOrder();
  Item* first = Product(kCola);
  ASSERT_NE(first, nullptr);
  PickProduct(kCola);
  EXPECT_TRUE(first->isClicked);
  EXPECT_FALSE(first->rb->kinematic());
  EXPECT_EQ(first->object().parent(), game().levelController->cart.get());
  ASSERT_EQ(game().item1().size(), 1u);
  EXPECT_EQ(game().item1()[0].get(), first);
  EXPECT_EQ(game().TempPhase(), 1);  // the line wants 2: the camera stays
  EXPECT_EQ(game().latestCamID, 1);
  EXPECT_EQ(screen().itemCount[0]->text, "x1");

  // A press on the product in the cart while picking does nothing.
  Tap(first->transform().position());
  EXPECT_FALSE(first->isDrag);
  EXPECT_EQ(game().item1().size(), 1u);
}

TEST_F(PlayTest, AProductTakenForLineTwoGoesToItsListWhateverItsId) {
  StartOrder();
  PickProduct(kCola);
  PickProduct(kCola);  // line 1 done: line 2 (kOtherCola) on the same view
  EXPECT_EQ(game().TempPhase(), 2);
  PickProduct(kThirdCola);  // the wrong product, shown as an alternative
  ASSERT_EQ(game().item2().size(), 1u);
  EXPECT_EQ(game().item2()[0]->itemID, kThirdCola);
  EXPECT_EQ(game().TempPhase(), 3);  // line 2 wanted one: on to view 2
}

TEST_F(PlayTest, PressesDuringATransitionOrOutsideTheirPhaseDoNothing) {
  // No order in play.
  Tap(Product(kCola)->transform().position());
  EXPECT_TRUE(game().item1().empty());

  StartOrder();
  PickProduct(kCola);
  PickProduct(kCola);
  Tap(Product(kOtherCola)->transform().position());  // line 3 is on view 2: the camera goes
  ASSERT_TRUE(game().IsTransition());
  Item* juice = Product(kJuice);
  Tap(juice->transform().position());
  EXPECT_FALSE(juice->isClicked);
  EXPECT_TRUE(game().item3().empty());
  Seconds(2);
  EXPECT_FALSE(game().IsTransition());

  // The last line: picking is over at once, though the camera leaves only after a second.
  Tap(juice->transform().position());
  EXPECT_FALSE(game().PickPhase());
  Item* alternative = Product(kThirdCola);
  Tap(alternative->transform().position());
  EXPECT_FALSE(alternative->isClicked);
  EXPECT_EQ(PickedProducts().size(), 4u);
}

TEST_F(PlayTest, DraggedOverTheBoxAProductShrinksFallsInAndIsCounted) {
  StartOrder();
  PickTheOrder();
  Seconds(2);
  ASSERT_FALSE(game().PickPhase());
  std::vector<Item*> cart = InCart();
  ASSERT_EQ(cart.size(), 4u);
  Item& item = *cart[0];
  const engine::Vec3 size = item.transform().localScale();
  DragToBox(item);
  EXPECT_FALSE(item.isDrag);
  EXPECT_EQ(game().TempItem(), 1);
  EXPECT_EQ(item.object().parent(), &game().levelController->closeBox->object());
  EXPECT_NEAR(item.transform().localScale().x, size.x * 0.6f, 1e-4);
  EXPECT_NEAR(item.transform().position().x, BoxAt().x, 0.3f);

  // Taken out and placed again: still 60 % of its first size.
  DragTo(item, BoxAt() + kBeside);  // released outside: back in the box
  DragToBox(item);
  EXPECT_NEAR(item.transform().worldScale().x / size.x, 0.6f, 1e-3);
}

// Held, a product stays by the finger, just above it, at the hold height, wherever the drag
// began and wherever the finger goes: held at the depth of its grip it showed far above the
// finger, under the screen's top bar.
TEST_F(PlayTest, AHeldProductShowsJustAboveTheFingerWhereverItGoes) {
  StartOrder();
  PickTheOrder();
  Seconds(2);
  Item& item = *InCart()[0];
  input().pointerDown(ScreenOf(item.transform().position()));
  frame();
  ASSERT_TRUE(item.isDrag);
  const auto& screen = engine_.service<engine::Screen>();
  const float lift = Item::kFingerLift * float(screen.height);
  for (const engine::Vec2 share : {engine::Vec2(0.5f, 0.3f), engine::Vec2(0.2f, 0.5f), engine::Vec2(0.8f, 0.45f)}) {
    const engine::Vec2 finger = share * engine::Vec2(float(screen.width), float(screen.height));
    input().pointerMove(finger);
    frame();
    frame();
    const engine::Vec3 at = item.transform().position();
    EXPECT_FLOAT_EQ(at.y, Item::kDragHeight);
    const engine::Vec2 shown = ScreenOf(at);
    EXPECT_NEAR(shown.x, finger.x, 1.f) << "finger at " << finger.x << ", " << finger.y;
    EXPECT_NEAR(shown.y, finger.y + lift, 1.f) << "finger at " << finger.x << ", " << finger.y;
    EXPECT_LT(glm::distance(Item::FingerFor(camera(), at), finger), 1.f) << "FingerFor is not HeldAt's inverse";
  }
  Release();
}

TEST_F(PlayTest, ReleasedOutsideTheZoneAProductReturnsAndIsNotCounted) {
  StartOrder();
  PickTheOrder();
  Seconds(2);
  Item& item = *InCart()[0];
  const engine::Vec3 start = item.transform().position();
  DragTo(item, BoxAt() + kBeside);
  EXPECT_NEAR(glm::distance(item.transform().position(), start), 0.f, 1e-3);
  EXPECT_TRUE(item.rb->kinematic());
  EXPECT_EQ(game().TempItem(), 0);
  EXPECT_FALSE(item.canPlace);
}

class ThreeProductOrderTest : public PlayTest {
 protected:
  std::vector<StageOrder> Orders() const override {
    return {std::vector<StageLine>{{kCola, 1, 1}, {kOtherCola, 1, 1}, {kThirdCola, 1, 1}}};
  }
};

TEST_F(ThreeProductOrderTest, TheFullBoxStepsThePhaseAndAnExtraProductIsCountedButNotHung) {
  ASSERT_EQ(game().TotalItem(), 3);
  StartOrder();
  PickProduct(kCola);
  PickProduct(kOtherCola);
  game().TempPhase(6);  // no line of that number: the product goes into the cart, unrecorded
  PickProduct(kCola);
  game().TempPhase(3);
  PickProduct(kThirdCola);
  Seconds(2);
  std::vector<Item*> cart = InCart();
  ASSERT_EQ(cart.size(), 4u);
  for (size_t i = 0; i < 3; ++i) DragToBox(*cart[i]);
  EXPECT_EQ(game().TempItem(), 3);
  EXPECT_EQ(screen().CurrentPhase(), 2);  // arranged: Pack shows
  EXPECT_TRUE(screen().pack->object().activeFlag());

  DragToBox(*cart[3]);
  EXPECT_EQ(game().TempItem(), 4);
  EXPECT_EQ(cart[3]->object().parent(), game().levelController->cart.get());  // counted, not hung
  EXPECT_EQ(screen().CurrentPhase(), 2);
}

TEST_F(PlayTest, OneOrderPlayedByInputAlone) {
  StartOrder();
  EXPECT_TRUE(screen().object().activeInScene());
  PickTheOrder();
  Seconds(2);
  EXPECT_EQ(screen().CurrentPhase(), 1);
  for (Item* item : InCart()) DragToBox(*item);
  EXPECT_EQ(game().TempItem(), 4);
  EXPECT_EQ(screen().CurrentPhase(), 2);
  Click(*screen().pack);
  EXPECT_EQ(screen().CurrentPhase(), 3);
  Seconds(BoxClosing() + 0.1);  // the closing animation: its finish event ends the order
  ASSERT_FALSE(analytics->events.empty());
  const RecordedEvent& end = analytics->events.back();
  EXPECT_EQ(end.name, "level_end");
  ASSERT_EQ(end.parameters.size(), 2u);
  EXPECT_EQ(end.parameters[0].value, "1");
  EXPECT_EQ(end.parameters[1].value, "1");
  EXPECT_FALSE(game().IsGameplay());
  Seconds(2.1);
  EXPECT_EQ(ui().currState, UISTATE::WIN);
  EXPECT_EQ(game().LastOrder(), 0);
  Seconds(1);
  EXPECT_EQ(game().LastOrder(), 1);
}

// Pack's press grades the order and stores it as packed, in one flush: what the picks say after
// it does not change the order. The box's closing then finishes the order without grading or
// storing it again, and the count is the next flush.
TEST_F(PlayTest, APackedOrderIsGradedAndStoredOnceFromThePressToTheWinScreen) {
  StartOrder();
  PickTheOrder();
  Seconds(2);
  for (Item* item : InCart()) DragToBox(*item);
  ASSERT_EQ(screen().CurrentPhase(), 2);
  const int beforePack = storage->writeCount();
  Click(*screen().pack);
  EXPECT_EQ(storage->writeCount(), beforePack + 1);
  const UserData packed = UserData::Load();
  EXPECT_EQ(packed.packedLines, 3);
  EXPECT_EQ(packed.packedMatched, 3);
  ASSERT_GT(packed.packedReward, 0);

  game().item1().clear();  // a grade made now would find the first line short
  Seconds(BoxClosing() + 0.1);
  ASSERT_FALSE(game().IsGameplay()) << "the box's closing never finished the order";
  Seconds(2.1);
  ASSERT_EQ(ui().currState, UISTATE::WIN);
  EXPECT_EQ(storage->writeCount(), beforePack + 1) << "the order was stored again after the press";
  ASSERT_TRUE(game().Order().grade());
  EXPECT_EQ(game().Order().grade()->matched, 3);
  EXPECT_EQ(UserData::Load().packedMatched, 3);

  Seconds(1);
  EXPECT_EQ(game().LastOrder(), 1);
  EXPECT_EQ(storage->writeCount(), beforePack + 2);  // the count, in one flush
  EXPECT_EQ(game().ItemMatch(), 3);
  EXPECT_EQ(game().PendingReward(), packed.packedReward);
  EXPECT_EQ(UserData::Load().packedLines, 0);
}

}  // namespace

namespace {

// A picked product that falls out of the cart (thrown out as the cart travels, or off the box)
// goes back onto a drop point of the cart once it lies still on the floor, or at once when it
// falls through the floor; a product still on its way, in the box, or by the cart stays.
TEST_F(PlayTest, APickedProductOnTheFloorGoesBackIntoTheCart) {
  StartOrder();
  PickTheOrder();
  Seconds(2);
  ASSERT_FALSE(game().PickPhase());
  Item& item = *InCart()[0];
  const engine::Vec3 cart = game().DropPointHolder()->transform().position();
  const engine::SceneObject* basketFloor = game().levelController->cart->findChild(Item::kBasketFloor);
  ASSERT_NE(basketFloor, nullptr);
  const engine::Vec3 lowInCart{cart.x + 0.1f, basketFloor->transform().position().y + 0.05f, cart.z};

  struct Case {
    const char* where;
    engine::Vec3 at;
    engine::Vec3 velocity;
    bool back;
  };
  const Case cases[] = {
      {"at rest on the floor beside the cart", cart + engine::Vec3(0.f, -0.5f, 2.f), engine::Vec3(0.f), true},
      {"falling through the floor", cart + engine::Vec3(0.f, -8.f, 0.f), engine::Vec3(0.f, -20.f, 0.f), true},
      {"still rolling on the floor", cart + engine::Vec3(0.f, -0.5f, 2.f), engine::Vec3(1.f, 0.f, 0.f), false},
      {"at rest low in the cart", lowInCart, engine::Vec3(0.f), false},
      {"on its way down over the box", BoxAt() + engine::Vec3(0.f, 1.f, 0.f), engine::Vec3(0.f, -3.f, 0.f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    item.transform().setPosition(c.at);
    item.rb->setVelocity(c.velocity);
    EXPECT_EQ(item.ReturnIfFallen(game()), c.back);
    const engine::Vec3 now = item.transform().position();
    if (c.back) {
      EXPECT_LT(glm::length(engine::Vec2(now.x - cart.x, now.z - cart.z)), Item::kCartReach);
      EXPECT_EQ(item.object().parent(), game().levelController->cart.get());
      EXPECT_LT(glm::length(item.rb->velocity()), 1e-4f);
    } else {
      EXPECT_LT(glm::distance(now, c.at), 1e-4f);
    }
  }

  // Below the basket's floor, at rest, it is back at once however near the cart: pushed through
  // the floor by a product dropped on top, or lying under the cart. Just above it, it stays.
  item.rb->setVelocity(engine::Vec3(0.f));
  item.transform().setPosition(lowInCart);
  EXPECT_FALSE(item.ReturnIfFallen(game())) << "resting on the basket's floor";
  item.transform().setPosition(lowInCart + engine::Vec3(0.f, -0.1f, 0.1f));
  EXPECT_TRUE(item.ReturnIfFallen(game())) << "under the basket's floor";
  EXPECT_EQ(item.object().parent(), game().levelController->cart.get());

  // The level scene does it by itself, at its fixed steps.
  item.transform().setPosition(cart + engine::Vec3(0.f, -8.f, 0.f));
  item.rb->setVelocity(engine::Vec3(0.f, -20.f, 0.f));
  frame();
  EXPECT_GT(item.transform().position().y, cart.y - 1.f);
}

}  // namespace
