// The main menu as the screen manager shows it: the icon row for the day's orders (the finished
// ones marked, the row as wide as its icons, refresh after refresh), the shop's badge, money and
// day; and its three buttons tapped.
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "gameplay/game_manager.h"
#include "gameplay/skin_preview.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_menu.h"

namespace {

class MenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Boot());
    menu = controller<UIMenu>(ui().mainMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->orders.size(), 4u);
    ASSERT_EQ(menu->orderSpr.size(), 2u);
    ASSERT_TRUE(menu->orderContainer);
  }
  // The menu as the manager brings it up.
  void ShowMenu() {
    ui().UIState(UISTATE::MENU, 0);
    Seconds(0.1);
  }
  static ItemList Lines(int n) {
    return std::vector<ItemData>(size_t(n), ItemData{.itemID = 101, .camID = 1, .quantity = 1, .brandID = {}});
  }

  UIMenu* menu = nullptr;
};

TEST_F(MenuTest, IconsShowTheDaysOrdersWithTheFinishedOnesMarked) {
  struct Case {
    const char* name;
    std::initializer_list<ItemList> orders;
    int lastOrder;
    int shown;
    float width;
  };
  const ItemList absent = std::nullopt;
  const Case cases[] = {
      {"three orders, one done", {Lines(2), Lines(3), Lines(1)}, 1, 3, 114.591f},
      {"one order", {Lines(2)}, 0, 1, 28.197f},
      {"four orders, three done", {Lines(1), Lines(1), Lines(1), Lines(1)}, 3, 4, 157.788f},
      {"two orders, the day over", {Lines(1), Lines(5)}, 2, 2, 71.394f},
      {"the third present, the second not", {Lines(1), absent, Lines(1)}, 0, 3, 114.591f},
      {"an order with no lines still counts", {Lines(1), ItemList(std::vector<ItemData>{})}, 0, 2, 71.394f},
      {"no order at all", {}, 0, 0, 28.197f},
      {"four orders again", {Lines(1), Lines(1), Lines(1), Lines(1)}, 4, 4, 157.788f},
  };
  const engine::ui::Rect& row = *menu->orderContainer;
  const float middle = row.screenRect().position.x + row.screenRect().size.x * 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDay(c.orders, c.lastOrder);
    ShowMenu();
    for (size_t i = 0; i < menu->orders.size(); ++i) {
      const engine::ui::Image& icon = *menu->orders[i];
      EXPECT_EQ(icon.object().activeFlag(), int(i) < c.shown) << "icon " << i;
      EXPECT_EQ(icon.sprite, menu->orderSpr[int(i) < c.lastOrder ? 1 : 0]) << "icon " << i;
    }
    // The row measures its icons, and stays centred where it was, refresh after refresh.
    EXPECT_NEAR(row.actualSize().x, c.width, 1e-3f);
    const engine::ScreenRect now = row.screenRect();
    EXPECT_NEAR(now.position.x + now.size.x * 0.5f, middle, 0.5f);
  }
}

TEST_F(MenuTest, BadgeShowsWhenTheNextSkinIsAffordableAndOneIsLeftToBuy) {
  struct Case {
    int totalSkin, money;
    bool shown;
  };
  const Case cases[] = {{0, 3999, false}, {0, 4000, true}, {1, 5999, false}, {1, 6000, true},
                        {4, 11999, false}, {4, 12000, true}, {5, 14000, false}, {5, 1000000, false},
                        {2000000, 2000000000, false}};  // a price past the 32-bit range
  ASSERT_TRUE(menu->notif);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.totalSkin) + " skins, " + std::to_string(c.money) + " coins");
    {
      GameManager::SaveBatch batch;
      game().TotalSkin(c.totalSkin);
      game().Money(c.money);
    }
    ShowMenu();
    EXPECT_EQ(menu->notif->activeFlag(), c.shown);
  }
}

TEST_F(MenuTest, ShowsTheMoneyAndTheDayAndResetsTheGameplayLineCount) {
  {
    GameManager::SaveBatch batch;
    game().CurrLevel(12);
    game().Money(1234);
  }
  if (ui().uiGameplay) ui().uiGameplay->tempCount = 3;
  ShowMenu();
  EXPECT_EQ(menu->level->text, "Day 12");
  EXPECT_EQ(menu->money->text, "1234");
  if (ui().uiGameplay) {
    EXPECT_EQ(ui().uiGameplay->tempCount, 0);
  }
}

TEST_F(MenuTest, ButtonsGiveFeedbackAndSwitchState) {
  struct Case {
    const char* name;
    engine::ui::Button* button;
    UISTATE state;
    engine::Ref<engine::SceneObject> UIManager::*screen;
  };
  // Play last: the board stays up under a later menu (the game leaves it only into play).
  const Case cases[] = {
      {"Settings", menu->settings.get(), UISTATE::SETTINGS, &UIManager::settings},
      {"Shop", menu->shop.get(), UISTATE::SHOP, &UIManager::shop},
      {"Play", menu->play.get(), UISTATE::ORDER, &UIManager::order},
  };
  const auto& pulses = engine_.service<engine::Vibration>().pulses();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowMenu();
    ASSERT_NE(c.button, nullptr);
    const size_t before = pulses.size();
    ASSERT_TRUE(Tap(&c.button->object()));
    ASSERT_EQ(pulses.size(), before + 1);
    EXPECT_EQ(pulses.back(), 25);
    Seconds(0.1);
    EXPECT_EQ(ui().currState, c.state);
    // Screens whose templates this build makes come up.
    if (const engine::Ref<engine::SceneObject>& screen = ui().*c.screen) {
      EXPECT_TRUE(screen->activeFlag());
    }
  }
  EXPECT_FALSE(ui().mainMenu->activeFlag());  // the board replaces the menu
}

}  // namespace

namespace {

// The shop's turning cart stands in the store before the menu camera: it is the shop's alone.
// Seen on the menu or the order board it hovered over the shelves, under the day's panel.
TEST_F(MenuTest, TheCartPreviewShowsWithTheShopAlone) {
  GameManager& game = *GameManager::Instance();
  ASSERT_TRUE(game.skinPreview);
  const engine::SceneObject& preview = game.skinPreview->object();
  const struct {
    UISTATE state;
    bool shown;
  } steps[] = {{UISTATE::MENU, false}, {UISTATE::SHOP, true}, {UISTATE::MENU, false}, {UISTATE::ORDER, false}};
  for (const auto& step : steps) {
    ui().UIState(step.state, 0);
    Seconds(0.6);
    EXPECT_EQ(preview.activeInScene(), step.shown) << "state " << int(step.state);
  }
}

}  // namespace
