// The level scene: its set-up for the order, the cart skins, packing the box and its events; the
// spawn points; and the small authoring, preview and name components.
#include <algorithm>
#include <map>

#include "engine/engine.h"
#include "gameplay/change_item_id.h"
#include "gameplay/resource_manager.h"
#include "gameplay/skin_preview.h"
#include "templates/store/cart_models.h"
#include "tests/gameplay/fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class LevelTest : public GameplayTest {
 protected:
  void SetUp() override { LoadStage(); }
  StageData& Stage() { return StageManager::Instance()->data; }
  std::vector<ItemData>& FirstOrder() { return *Stage().orderData[0].phase1.itemData; }
  SceneObject& Child(SceneObject& parent, int i) { return scene().create("Model " + std::to_string(i), &parent); }
  // How many units of each product the shelves show.
  std::map<int, int> Visible() const {
    std::map<int, int> units;
    for (Item* item : game().environment->findAllInChildren<Item>()) ++units[item->itemID];
    return units;
  }
  // Every unit the catalogue stocks of these products (of all, for none given).
  std::map<int, int> Stocked(const std::vector<int>& ids = {}) const {
    std::map<int, int> units;
    for (const ::Product& product : content.catalogue.products)
      if (ids.empty() || std::find(ids.begin(), ids.end(), product.itemID) != ids.end()) units[product.itemID] = product.units;
    return units;
  }
  std::string NameOf(int id) const { return content.catalogue.Find(id)->name; }
};

TEST_F(LevelTest, InitCountsTheWantedProducts) {
  FirstOrder() = {{kCola, 1, 2, {}}, {kOtherCola, 1, 3, {}}};
  LoadLevel();
  EXPECT_EQ(game().TotalItem(), 5);
  size_t units = 0;
  for (const auto& [id, stocked] : Stocked()) units += size_t(stocked);
  EXPECT_EQ(game().levelController->items.size(), units);
  game().LastOrder(6);
  LoadLevel();
  EXPECT_EQ(game().TotalItem(), 0);
}

// The order in play is a copy made at the level load: what the stage data does afterwards
// (or the count moving LastOrder on) leaves the order being played as it was.
TEST_F(LevelTest, TheOrderInPlayKeepsTheLinesItStartedWithUntilTheNextLoad) {
  const std::vector<ItemData> started{{kCola, 1, 2, {}}, {kOtherCola, 1, 3, {}}};
  FirstOrder() = started;
  LoadLevel();
  EXPECT_EQ(game().Order().day(), game().Level());
  EXPECT_EQ(game().Order().index(), 0);
  FirstOrder() = {{kThirdCola, 1, 1, {}}};
  game().LastOrder(1);
  const std::span<const ItemData> lines = game().Order().lines();
  EXPECT_EQ(std::vector<ItemData>(lines.begin(), lines.end()), started);
  EXPECT_EQ(game().Order().Pack().lines.size(), started.size());

  game().LastOrder(0);
  LoadLevel();
  ASSERT_EQ(game().Order().lines().size(), 1u);
  EXPECT_EQ(game().Order().lines().front().itemID, kThirdCola);
  EXPECT_FALSE(game().Order().grade()) << "a new order is not packed";
  game().Order().Pack();
  game().SetUpOrder();
  EXPECT_FALSE(game().Order().grade()) << "an order started again is not packed";
}

TEST_F(LevelTest, ShelvesShowTheWantedProductsAndTheFirstLinesAlternatives) {
  FirstOrder() = {{kCola, 1, 1, {kThirdCola, kJuice}}, {kOtherCola, 1, 1, {kSoda}}};
  LoadLevel();
  EXPECT_EQ(Visible(), Stocked({kCola, kThirdCola, kJuice, kOtherCola}));

  game().isShowItem = true;
  LoadLevel();
  EXPECT_EQ(Visible(), Stocked());

  game().isShowItem = false;
  game().LastOrder(5);  // no such order: nothing shows
  LoadLevel();
  EXPECT_TRUE(Visible().empty());
}

TEST_F(LevelTest, ChangeCharacterPutsTheNewCartWhereTheOldStoodWithTheDropPoints) {
  LoadLevel();
  LevelController& level = *game().levelController;
  const engine::Ref<SceneObject> old = level.cart;
  old->transform().setPosition({1.f, 0.f, -3.f});
  old->transform().setWorldAngles({0.f, 40.f, 0.f});
  frame();
  const Vec3 drop = game().spawnPos[2]->transform().position();
  level.ChangeCharacter(2);
  frame();
  EXPECT_FALSE(old);
  ASSERT_TRUE(level.cart);
  const std::string second = "Cart " + cartStyles()[2].name;
  EXPECT_EQ(level.cart->name(), second);
  EXPECT_EQ(level.cart->parent(), &level.object());
  EXPECT_LT(glm::distance(level.cart->transform().position(), Vec3(1.f, 0.f, -3.f)), 1e-4f);
  EXPECT_NEAR(level.cart->transform().worldAngles().y, 40.f, 1e-3);
  EXPECT_EQ(game().DropPointHolder()->parent(), level.cart.get());
  EXPECT_LT(glm::distance(game().spawnPos[2]->transform().position(), drop), 1e-4f);

  // A skin without a model is reported, and the cart stays.
  const std::string skins = std::to_string(game().cartSkins.size());
  level.ChangeCharacter(int32_t(game().cartSkins.size()));
  EXPECT_TRUE(ErrorSays("cart skin " + skins + " has no model in GameManager.cartSkins (" + skins + " entries)"));
  EXPECT_EQ(level.cart->name(), second);
}

// An order dropped while the cart stands at a shelf view (Home from the pause dialog): the next
// level's cart starts elsewhere, and its drop points must still lie in it, where they lay in the
// old cart, or what is picked falls beside the cart.
TEST_F(LevelTest, AReloadWhileTheCartIsAwayHangsTheDropPointsInTheNewCartAsInTheOld) {
  LoadLevel();
  const engine::Ref<SceneObject> old = game().levelController->cart;
  const Vec3 inCart = old->transform().worldToLocal(game().spawnPos[1]->transform().position());
  old->transform().setPosition({14.f, 0.f, 9.f});
  old->transform().setWorldAngles({0.f, 90.f, 0.f});
  frame();
  LoadLevel();
  ASSERT_FALSE(old);
  const engine::Transform& cart = game().levelController->cart->transform();
  EXPECT_LT(glm::distance(cart.worldToLocal(game().spawnPos[1]->transform().position()), inCart), 1e-4f);
  EXPECT_EQ(game().DropPointHolder()->parent(), game().levelController->cart.get());
}

TEST_F(LevelTest, CloseBoxLeavesAStillCopyAtThePackingPlaceAndTheBoxFinishesTheOrder) {
  LoadLevel();
  LevelController& level = *game().levelController;
  SceneObject& box = level.closeBox->object();
  Item& packed = *level.items[0];
  packed.object().attachTo(&box, true);
  game().IsGameplay(true);
  level.CloseBox();
  frame();
  SceneObject* copy = game().camPacking->findChild("Box");
  ASSERT_NE(copy, nullptr);
  EXPECT_LT(glm::distance(copy->transform().position(), game().camPacking->transform().position()), 1e-4f);
  EXPECT_NEAR(copy->transform().worldAngles().y, game().camPacking->transform().worldAngles().y, 1e-3);
  EXPECT_EQ(copy->get<engine::AnimationPlayer>(), nullptr);
  const SceneObject* shown = copy->findChild(packed.object().name());
  ASSERT_NE(shown, nullptr);  // with what was in the box
  const engine::Vec3 shownAt = shown->transform().position();
  EXPECT_TRUE(copy->findAllInChildren<Item>(true).empty()) << "the copy's products are only pictures";
  EXPECT_EQ(level.closeBox->currentState(), "Close");
  EXPECT_TRUE(level.closeBox->playing());

  Seconds(BoxClosing() + 0.1);  // the animation's last event finishes the order, once
  EXPECT_LT(glm::distance(shown->transform().position(), shownAt), 1e-4f) << "nothing under the packing place holds it up";
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "level_end");
  EXPECT_FALSE(game().IsGameplay());
}

TEST_F(LevelTest, OnlyTheLatestPackedBoxStaysAtThePackingPlace) {
  // Packed orders one after another, each on a level scene of its own, as a long run plays them.
  for (int order = 0; order < 3; ++order) {
    LoadLevel();
    game().levelController->CloseBox();
    frame();
    EXPECT_EQ(game().camPacking->childCount(), 1u) << "after order " << order + 1;
  }
  ASSERT_NE(game().camPacking->findChild("Box"), nullptr);
}

TEST_F(LevelTest, TheBoxAnswersItsThreeAnimationEvents) {
  LoadLevel();
  Box& box = *game().levelController->closeBox->object().get<Box>();
  for (const char* event : {"PlayClose", "PlayTape", "PlayFinish"}) EXPECT_TRUE(box.receive(event)) << event;
  EXPECT_FALSE(box.receive("PlayOpen"));
}

TEST_F(LevelTest, ASpawnPointShowsTheProductOfItsLatestCall) {
  SpawnItem& point = *game().spawnItem[0];
  point.Spawn(kCola);
  Seconds(0.2);
  ASSERT_TRUE(point.currItem);
  EXPECT_EQ(point.currItem->name(), NameOf(kCola));
  EXPECT_EQ(point.currItem->parent(), &point.object());

  // Calls that overlap their loads: the latest one wins, and only its product shows.
  point.Spawn(kOtherCola);
  point.Spawn(kThirdCola);
  frame();
  point.Spawn(kJuice);
  Seconds(0.3);
  ASSERT_EQ(point.object().childCount(), 1u);
  EXPECT_EQ(point.currItem->name(), NameOf(kJuice));

  // A product without a template leaves the point empty and says which.
  point.Spawn(77);
  Seconds(0.3);
  EXPECT_FALSE(point.currItem);
  EXPECT_EQ(point.object().childCount(), 0u);
  EXPECT_TRUE(ErrorSays("no product template at \"Prefabs/Items/77\" (itemID 77)"));
}

TEST_F(LevelTest, EachLineGoesToItsSpawnPointAndALineBeyondThemIsReported) {
  FirstOrder() = {{kCola, 1, 1, {}}, {kOtherCola, 1, 1, {}}, {kThirdCola, 1, 1, {}}, {kSoda, 1, 1, {}}, {kLemonade, 1, 1, {}},
                  {kJuice, 2, 1, {}}};
  LoadLevel();  // the order starts with these lines
  game().SpawnOrderItems();
  Seconds(0.3);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(game().spawnItem[i]->currItem->name(), NameOf(FirstOrder()[i].itemID));
  EXPECT_TRUE(ErrorSays("line 5 (itemID " + std::to_string(kJuice) + ") has no spawn point in spawnItem (5 entries)"));
}

TEST_F(LevelTest, ChangeItemIDRenumbersOnlyWhenSwitchedOn) {
  LoadLevel();
  ChangeItemID& renumber = game().environment->add<ChangeItemID>();
  renumber.firstNumber = 100;
  renumber.items = {game().levelController->items[0], game().levelController->items[2], game().levelController->items[4]};
  const int32_t before = renumber.items[1]->itemID;
  renumber.onEdit();
  EXPECT_EQ(renumber.items[1]->itemID, before);  // off: untouched
  renumber.changeID = true;
  renumber.onEdit();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(renumber.items[size_t(i)]->itemID, 100 + i);
}

TEST_F(LevelTest, SkinPreviewShowsOneModelAndTurnsFiftyDegreesASecond) {
  SceneObject& stand = scene().create("Preview");
  SkinPreview& preview = stand.add<SkinPreview>();
  for (int i = 0; i < 3; ++i) preview.skinObj.emplace_back(Child(stand, i));
  preview.SetSkin(2);
  EXPECT_EQ(preview.ActiveSkinIndex(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(preview.skinObj[size_t(i)]->activeFlag(), i == 2);
  preview.SetSkin(5);
  EXPECT_TRUE(ErrorSays("skin 5 has no model in skinObj (3 entries)"));
  EXPECT_EQ(preview.ActiveSkinIndex(), 2);
  Seconds(0.5);
  EXPECT_NEAR(stand.transform().localAngles().y, 25.f, 1.f);
}

TEST_F(LevelTest, ResourceManagerCountsAndCopiesItsNames) {
  ResourceManager& resources = *ResourceManager::Instance();
  resources.names = {"a", "b"};
  resources.ChangeBackground(&camera());
  resources.ChangeBackground(nullptr);
  resources.ReloadName();
  EXPECT_EQ(resources.counter, 2);
  EXPECT_EQ(resources.usedName, resources.names);
}

}  // namespace
