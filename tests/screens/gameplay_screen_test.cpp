// The gameplay screen in the real game: the first order of day 1 played by taps through it,
// Done pressed before the box is full, the slots' looks and places, the pause button.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/rich_text.h"
#include "engine/time.h"
#include "core/const.h"
#include "templates/products/product_looks.h"
#include "templates/screens/screen_templates.h"
#include "testkit/store_finger.h"
#include "templates/products/product_picture.h"
#include "tests/screens/screen_fixture.h"
#include "ui/gameplay_dressing.h"
#include "ui/ui_gameplay.h"

namespace {

class GameplayScreenTest : public ScreenTest {
 protected:
  // Boots, starts the first order as the order board does and waits for the screen, which
  // comes up when the camera reaches the first shelf view.
  void StartFirstOrder() {
    ASSERT_TRUE(Boot());
    lines.assign(game().Order().lines().begin(), game().Order().lines().end());
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(startOrder(game()));
    ASSERT_TRUE(SecondsUntil(2, [&] { return ui().gameplay && ui().gameplay->activeInScene(); }));
    ASSERT_TRUE(ui().uiGameplay);
  }
  void PickEveryLine() {
    for (size_t n = 0; n < lines.size(); ++n) ASSERT_EQ(finger.pickLine(lines[n], int(n) + 1), "");
    ASSERT_TRUE(finger.framesUntil([&] { return cameraOn(game(), 0); })) << "the camera never turned to the box";
  }

  UIGameplay& screen() { return *ui().uiGameplay; }
  static bool Shown(const engine::Ref<engine::ui::Button>& button) { return button && button->object().activeInScene(); }
  static std::string Plain(const engine::Ref<engine::ui::Text>& text) { return text ? engine::stripRichText(text->text) : ""; }
  bool Won() { return SecondsUntil(4, [&] { return ui().currState == UISTATE::WIN; }); }

  std::vector<ItemData> lines;
  StoreFinger finger{engine_};
};

TEST_F(GameplayScreenTest, TheFirstOrderIsPlayedByTapsThroughTheScreen) {
  StartFirstOrder();
  EXPECT_EQ(Plain(screen().level), "ORDER 1 - PICK ITEM");
  EXPECT_TRUE(screen().pickItem->activeInScene());
  EXPECT_TRUE(screen().tutorials[0]->activeInScene());  // the first order of a new player
  EXPECT_FALSE(Shown(screen().done));  // pressed while picking, it would start arranging
  EXPECT_FALSE(Shown(screen().pack));

  PickEveryLine();
  EXPECT_EQ(screen().CurrentPhase(), 1);
  EXPECT_EQ(Plain(screen().level), "ORDER 1 - ARRANGE");
  EXPECT_TRUE(Shown(screen().done));
  EXPECT_FALSE(Shown(screen().pack));

  for (Item* item : productsInCart(game())) ASSERT_EQ(finger.dropInBox(*item), "");
  EXPECT_EQ(screen().CurrentPhase(), 2);
  EXPECT_FALSE(Shown(screen().done));
  ASSERT_TRUE(Shown(screen().pack));

  ASSERT_TRUE(Tap(&screen().pack->object()));
  EXPECT_EQ(screen().CurrentPhase(), 3);
  EXPECT_FALSE(Shown(screen().pack));
  ASSERT_TRUE(Won()) << "the box's closing never finished the order";
  EXPECT_FALSE(ui().gameplay->activeFlag());
  Seconds(1.1);
  EXPECT_EQ(game().LastOrder(), 1);
}

// Done packs a box that cannot take every product; the box filling up afterwards must leave
// the order packable (the automatic step no longer acts once Done has moved the phase on).
TEST_F(GameplayScreenTest, DoneBeforeTheBoxIsFullStillLetsTheOrderBePackedAndFinished) {
  StartFirstOrder();
  PickEveryLine();
  const std::vector<Item*> inCart = productsInCart(game());
  ASSERT_GE(inCart.size(), 2u);
  for (size_t i = 0; i + 1 < inCart.size(); ++i) ASSERT_EQ(finger.dropInBox(*inCart[i]), "");
  ASSERT_EQ(screen().CurrentPhase(), 1);

  ASSERT_TRUE(Tap(&screen().done->object()));
  EXPECT_EQ(screen().CurrentPhase(), 2);
  EXPECT_FALSE(Shown(screen().done));
  EXPECT_TRUE(Shown(screen().pack));

  ASSERT_EQ(finger.dropInBox(*inCart.back()), "");  // the box is full now
  EXPECT_EQ(game().TempItem(), game().TotalItem());
  EXPECT_EQ(screen().CurrentPhase(), 2);
  ASSERT_TRUE(Shown(screen().pack));
  ASSERT_TRUE(Tap(&screen().pack->object()));
  ASSERT_TRUE(Won());
}

// Slot i shows line i's product from the catalogue; the shown slots stand side by side on
// their tray, centred under the top bar, clear of the middle of the screen.
TEST_F(GameplayScreenTest, SlotsShowTheirProductsSideBySideAtTheTop) {
  StartFirstOrder();
  const auto* dressing = ui().gameplay->get<GameplayDressing>();
  ASSERT_NE(dressing, nullptr);
  const Catalogue catalogue = catalogueAsset(engine_.service<engine::Assets>());
  const float width = float(engine_.service<engine::Screen>().width), height = float(engine_.service<engine::Screen>().height);
  const engine::ScreenRect tray = ui().gameplay->findChild("SlotBand/Row/Tray")->get<engine::ui::Rect>()->screenRect();
  float left = 0.f, lowest = height, leftmost = width, rightmost = 0.f;
  int shown = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const engine::SceneObject& card = *screen().items.at(i);
    if (!card.activeInScene()) continue;
    const Product* product = catalogue.Find(lines[i].itemID);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(dressing->swatches.at(i)->sprite, productPictureSprite(lines[i].itemID)) << "slot " << i;
    EXPECT_EQ(dressing->names.at(i)->text, product->look.shape == "fruit" ? product->name : product->brand);
    EXPECT_EQ(screen().itemCount.at(i)->text, "x" + std::to_string(lines[i].quantity));

    const engine::ScreenRect r = card.get<engine::ui::Rect>()->screenRect();
    EXPECT_NEAR(r.size.x, 150.f, 1.f) << "a slot is drawn at the kit's size";
    EXPECT_GE(r.position.x, left) << "slot " << i << " overlaps the one before";
    EXPECT_GE(r.position.x, tray.position.x);
    EXPECT_LE(r.position.x + r.size.x, tray.position.x + tray.size.x);
    left = r.position.x + r.size.x;
    leftmost = std::min(leftmost, r.position.x);
    rightmost = std::max(rightmost, left);
    lowest = std::min(lowest, r.position.y);
    ++shown;
  }
  ASSERT_GT(shown, 0);
  EXPECT_NEAR((leftmost + rightmost) * 0.5f, width * 0.5f, 1.f);
  EXPECT_GT(tray.position.y, height * 0.75f) << "the tray reaches into the middle of the screen";
  EXPECT_GT(lowest, tray.position.y);
}

TEST_F(GameplayScreenTest, ThePauseButtonOpensThePauseDialogAndStopsTime) {
  // Until the pause dialog's own template is registered, a bare one stands in for it.
  auto& assets = engine_.service<engine::Assets>();
  const std::string pause = Const::UI_PATH + UIManager::kPauseTemplate;
  if (!assets.hasTemplate(pause)) assets.registerTemplate(pause, [](engine::SceneObject& root) { makeScreenRoot(root, "Pause"); });
  StartFirstOrder();
  ASSERT_TRUE(ui().pause);
  ASSERT_FALSE(ui().pause->activeFlag());
  const engine::SceneObject* button = ui().gameplay->findChild("TopBar/Action");
  ASSERT_NE(button, nullptr);
  const size_t pulses = engine_.service<engine::Vibration>().pulses().size();

  ASSERT_TRUE(Tap(button));
  EXPECT_TRUE(ui().pause->activeInScene());
  EXPECT_EQ(engine::clocks().timeScale, 0);
  ASSERT_EQ(engine_.service<engine::Vibration>().pulses().size(), pulses + 1);
  EXPECT_EQ(engine_.service<engine::Vibration>().pulses().back(), 25);
}

}  // namespace
