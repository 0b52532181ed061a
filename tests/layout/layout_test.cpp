// Every screen clean at every phone shape: the layout check (autoplay/layout_check.h) over each
// stop of the screen tour, over the win screen's grades with one to five lines of the
// catalogue's longest names, over the shop's states and over the smallest and largest money,
// on a 9:16 phone, two notched tall phones (9:19.5, 9:20) and a 3:4 tablet. From the camera:
// the shelf's sign in the pick view and the product in the finger stay clear of the UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "autoplay/layout_check.h"
#include "autoplay/scene_reading.h"
#include "autoplay/screen_tour.h"
#include "data/catalogue.h"
#include "data/json_asset.h"
#include "engine/render/font_atlas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/ui_input.h"
#include "testkit/order_end.h"
#include "tests/screens/screen_fixture.h"
#include "ui/product_captions.h"
#include "ui/ui_shop.h"
#include "ui/ui_win.h"

namespace {

using engine::Vec2;

struct Shape {
  const char* name;
  int width, height;
  bool notched;  // a notch and rounded corners: 24 px kept clear along every edge
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape kShapes[] = {
    {"phone_9x16", 1080, 1920, false},
    {"tall_9x19_5", 1080, 2340, true},
    {"tall_9x20", 1080, 2400, true},
    {"tablet_3x4", 1200, 1600, false},
};

const engine::FontAtlas& Font() {
  static const engine::FontAtlas font = *engine::FontAtlas::load();
  return font;
}
const engine::SpriteAtlas& Sprites() {
  static const engine::SpriteAtlas sprites(16);  // sprites take their room from the font size
  return sprites;
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

// The screen rectangle of every mesh at and below `object`, together.
std::optional<engine::ScreenRect> MeshesOnScreen(const engine::Camera& camera, const engine::SceneObject& object) {
  std::optional<engine::ScreenRect> all;
  for (const engine::MeshRenderer* mesh : object.findAllInChildren<engine::MeshRenderer>()) {
    if (!mesh->object().activeInScene()) continue;
    const auto r = LayoutCheck::projected(camera, mesh->object());
    if (!r) continue;
    if (!all) {
      all = r;
      continue;
    }
    const Vec2 lo = glm::min(all->position, r->position), hi = glm::max(all->position + all->size, r->position + r->size);
    all = engine::ScreenRect{lo, hi - lo};
  }
  return all;
}

class LayoutTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {
 protected:
  LayoutTest() {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = GetParam().width;
    screen.height = GetParam().height;
  }

  LayoutRules Rules() const { return {.edgeMargin = GetParam().notched ? 24.f : 0.f}; }
  Vec2 ScreenSize() { return {float(GetParam().width), float(GetParam().height)}; }

  void ExpectClean(const std::string& state, std::span<const SceneMark> marks = {}) {
    const LayoutCheck check(Font(), &Sprites());
    const std::vector<std::string> faults = check.faults(scene(), ScreenSize(), Rules(), marks);
    EXPECT_TRUE(faults.empty()) << state << ":" << Lines(faults);
  }

  // The signs of the shelves the camera shows, most of each on the screen.
  std::vector<SceneMark> Signs() {
    std::vector<SceneMark> marks;
    const engine::Camera* camera = game().cam.get();
    if (!camera) return marks;
    scene().forEachLive<engine::MeshRenderer>([&](const engine::MeshRenderer& mesh) {
      const engine::SceneObject& o = mesh.object();
      const auto r = LayoutCheck::projected(*camera, o);
      if (o.name() != "Sign" || !o.activeInScene() || !r) return true;
      const Vec2 lo = glm::max(r->position, Vec2(0.f)), hi = glm::min(r->position + r->size, ScreenSize());
      const Vec2 seen = glm::max(hi - lo, Vec2(0.f));
      if (seen.x * seen.y > 0.5f * r->size.x * r->size.y) marks.push_back({"the sign \"" + mesh.labelText + "\"", *r});
      return true;
    });
    return marks;
  }

  // The skin the roulette lights is on the page shown, on the screen.
  void ExpectLitSkinShown(const std::string& state) {
    const UIShop& shop = *controller<UIShop>(ui().shop);
    const int32_t lit = shop.Candidate();
    if (lit < 0 || size_t(lit) >= shop.skin.size() || !shop.skin[size_t(lit)]) return;
    const auto r = engine::uiScreenRect(*shop.skin[size_t(lit)]);
    ASSERT_TRUE(r) << state;
    if (r->position.x < 0.f || r->position.x + r->size.x > ScreenSize().x)
      ADD_FAILURE() << state << ": the lit skin " << lit << " is off the page shown";
  }
};

TEST_P(LayoutTest, EveryStopOfTheTourIsClean) {
  UseMemoryStore();
  buildMainScene(engine_);
  ScreenTour tour(engine_);
  while (tour.next()) {
    ASSERT_EQ(tour.failure(), "");
    const std::string stop = tour.name();
    if (stop == "gameplay") {
      const std::vector<SceneMark> signs = Signs();
      EXPECT_FALSE(signs.empty()) << "the pick view shows no shelf sign";
      ExpectClean(stop, signs);
    } else if (stop == "box") {
      // A product taken from the cart, held half way to the box.
      const std::vector<engine::Ref<Item>>* picked = game().PickList(1);
      ASSERT_TRUE(picked && !picked->empty() && picked->front());
      Item& item = *picked->front();
      auto& input = engine_.service<engine::Input>();
      const Vec2 grip(game().cam->worldToScreen(item.transform().position()));
      const auto drop = boxDropPoint(game(), item.transform().position());
      ASSERT_TRUE(drop);
      input.pointerDown(grip);
      frame(kFrame);
      ASSERT_TRUE(item.isDrag) << "a press on a product in the cart did not take it";
      for (int i = 1; i <= 8; ++i) {
        input.pointerMove(glm::mix(grip, *drop, float(i) / 16));
        frame(kFrame);
      }
      const auto held = MeshesOnScreen(*game().cam, item.object());
      ASSERT_TRUE(held);
      const SceneMark mark{"the product in the finger", *held};
      ExpectClean(stop, std::span(&mark, 1));
      input.pointerMove(grip);
      frame(kFrame);
      input.pointerUp(grip);
      frame(kFrame);
    } else {
      ExpectClean(stop);
    }
  }
}

// The catalogue's products with the longest captions, longest first.
std::vector<int32_t> LongestNamed(size_t n) {
  const Catalogue catalogue =
      ReadJsonAsset<Catalogue>(engine::Engine::current().service<engine::Assets>(), "Data/Catalogue", "layout", "catalogue");
  ProductCaptions captions;
  std::vector<std::pair<size_t, int32_t>> named;
  for (const Product& product : catalogue.products) named.push_back({captions.Caption(product.itemID).size(), product.itemID});
  std::sort(named.begin(), named.end(), [](auto a, auto b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
  std::vector<int32_t> ids;
  for (size_t i = 0; i < std::min(n, named.size()); ++i) ids.push_back(named[i].second);
  return ids;
}

TEST_P(LayoutTest, WinScreenHoldsEveryGradeAndFiveLongNames) {
  ASSERT_TRUE(Boot());
  const std::vector<int32_t> ids = LongestNamed(5);
  ASSERT_EQ(ids.size(), 5u);
  // Each count of lines, the grades in turn, all three at five lines; money at both ends.
  struct Case {
    int lines;
    const char* grade;  // all, some or none of the lines complete
  };
  const Case cases[] = {{1, "all"}, {2, "some"}, {3, "none"}, {4, "all"}, {5, "all"}, {5, "some"}, {5, "none"}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string state = "win, " + std::to_string(c.lines) + " lines, " + c.grade + " complete";
    SCOPED_TRACE(state);
    game().Money(n++ % 2 ? INT_MAX : 0);
    game().LastOrder(0);
    for (int l = 1; l <= 5; ++l) game().PickList(l)->clear();
    std::vector<ItemData> lines;
    for (int i = 0; i < c.lines; ++i) {
      lines.push_back({.itemID = ids[size_t(i)], .camID = 1, .quantity = 10, .brandID = {}});
      const bool complete = std::string(c.grade) == "all" || (std::string(c.grade) == "some" && i % 2 == 0);
      pickProducts(scene(), game(), i + 1, ids[size_t(i)], complete ? 10 : 9);
    }
    ASSERT_TRUE(setOrderLines(game(), lines));
    finishOrder(game());
    ASSERT_TRUE(SecondsUntil(4, [&] { return ui().currState == UISTATE::WIN && !ui().raycast->activeFlag(); }));
    Seconds(0.6);  // the opening
    ExpectClean(state);
  }
}

TEST_P(LayoutTest, ShopAndMenuHoldEveryStateAndAmount) {
  ASSERT_TRUE(Boot());
  for (const int32_t money : {0, 7, 1234567, INT_MAX}) {
    const std::string amount = std::to_string(money);
    game().Money(money);
    ui().UIState(UISTATE::MENU, 0);
    Seconds(0.8);
    ExpectClean("menu with " + amount);
    ui().UIState(UISTATE::SHOP, 0);
    Seconds(0.8);
    ExpectClean("shop with " + amount);
  }
  UIShop& shop = *controller<UIShop>(ui().shop);
  // Not enough coins: Buy answers, and the answer fits.
  game().Money(10);
  ui().UIState(UISTATE::SHOP, 0);
  Seconds(0.8);
  ASSERT_TRUE(Tap(&shop.buySkin->object()));
  Seconds(0.2);
  ExpectClean("shop, not enough coins");
  Seconds(2);
  // Every purchase, the roulette watched on its way; then sold out.
  game().Money(INT_MAX);
  shop.EnableUI();
  for (int bought = 0; bought < 5; ++bought) {
    const std::string state = "roulette " + std::to_string(bought + 1);
    ASSERT_TRUE(Tap(&shop.buySkin->object())) << state;
    // A skin lit long enough for a page to turn is on the page shown.
    int32_t lit = -1;
    double since = 0;
    for (double t = 0; t < 8 && shop.Rolling(); t += kFrame) {
      if (shop.Candidate() != lit) lit = shop.Candidate(), since = 0;
      if ((since += kFrame) > UIShop::kSlideSeconds + 0.1) ExpectLitSkinShown(state);
      frame(kFrame);
    }
    ASSERT_TRUE(SecondsUntil(8, [&] { return !ui().raycast->activeFlag() && !shop.purchasing->activeFlag(); })) << state;
    Seconds(0.6);
    ExpectClean(state);
  }
  EXPECT_TRUE(shop.soldOut->activeInScene());
  ExpectClean("shop, sold out");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
