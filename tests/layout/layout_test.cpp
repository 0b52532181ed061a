// Every screen clean at every phone shape: the layout check (autoplay/layout_check.h) over each
// stop of the screen tour and over the screens' other states (testkit/screen_states.h: the win
// screen's grades with one to five lines of the catalogue's longest names, the shop's states,
// the smallest and largest money), on a 9:16 phone, two notched tall phones (9:19.5, 9:20) and a 3:4 tablet. From the camera:
// the shelf's sign in the pick view and the product in the finger stay clear of the UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/layout_check.h"
#include "autoplay/scene_reading.h"
#include "autoplay/screen_tour.h"
#include "engine/render/font_atlas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/ui_input.h"
#include "gameplay/skin_preview.h"
#include "gameplay/spawn_item.h"
#include "templates/products/product_looks.h"
#include "templates/sprites/game_sprites.h"
#include "testkit/screen_states.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_shop.h"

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
  static const engine::SpriteAtlas sprites(gameSprites(), 16);  // sprites take their room from the font size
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

  // The game from its start on the screen tour; `look` at each stop, until it answers false.
  template <class Look>
  void WalkTheTour(Look look) {
    UseMemoryStore();
    buildMainScene(engine_);
    tour_ = std::make_unique<ScreenTour>(engine_);
    while (tour_->next()) {
      ASSERT_EQ(tour_->failure(), "");
      if (!look(std::string(tour_->name()))) return;
    }
  }

  // Some of it on the screen.
  bool OnScreen(const engine::ScreenRect& r) {
    const Vec2 lo = glm::max(r.position, Vec2(0.f)), hi = glm::min(r.position + r.size, ScreenSize());
    return hi.x > lo.x && hi.y > lo.y;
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

 private:
  std::unique_ptr<ScreenTour> tour_;
};

TEST_P(LayoutTest, EveryStopOfTheTourIsClean) {
  WalkTheTour([&](const std::string& stop) {
    if (stop == "gameplay") {
      const std::vector<SceneMark> signs = Signs();
      EXPECT_FALSE(signs.empty()) << "the pick view shows no shelf sign";
      ExpectClean(stop, signs);
    } else {
      ExpectClean(stop);
    }
    return true;
  });
}

// From the camera: the shop's turning cart belongs to the shop alone.
TEST_P(LayoutTest, TheShopsCartIsSeenInTheShopAlone) {
  WalkTheTour([&](const std::string& stop) {
    if (stop == "shop" || stop == "loading" || !game().skinPreview || !game().cam) return true;
    const auto preview = MeshesOnScreen(*game().cam, game().skinPreview->object());
    EXPECT_FALSE(preview && OnScreen(*preview)) << stop << ": the shop's cart preview is in sight";
    return true;
  });
}

// On the menu and the order board, an order of five lines with the catalogue's widest products
// stands at the spawn points: every product wholly on the screen, clear of its edges' margin,
// and under no UI element.
TEST_P(LayoutTest, TheOrdersProductsStandInSight) {
  std::vector<Product> widest = catalogueAsset(engine_.service<engine::Assets>()).products;
  const auto width = [](const Product& p) {
    const engine::Vec3 s = p.look.size;
    return std::max(s.x, s.z) / std::max({s.x, s.y, s.z, 1e-3f});
  };
  std::stable_sort(widest.begin(), widest.end(), [&](const Product& a, const Product& b) { return width(a) > width(b); });
  const auto look = [&](const std::string& stop) {
    const auto& points = game().spawnItem;
    ASSERT_GE(points.size(), 5u);
    ASSERT_GE(widest.size(), 5u);
    for (size_t i = 0; i < 5; ++i) points[i]->Spawn(widest[i].itemID);
    ASSERT_TRUE(SecondsUntil(1, [&] {
      return std::all_of(points.begin(), points.begin() + 5, [](const engine::Ref<SpawnItem>& p) { return bool(p->currItem); });
    })) << stop << ": the products never came";
    std::vector<SceneMark> marks;
    const float margin = std::max(Rules().edgeMargin, 1.f);
    for (size_t i = 0; i < 5; ++i) {
      const auto r = MeshesOnScreen(*game().cam, *points[i]->currItem);
      ASSERT_TRUE(r) << stop << ": product " << i << " is behind the camera";
      const Vec2 lo = r->position, hi = r->position + r->size;
      EXPECT_TRUE(lo.x >= margin && lo.y >= margin && hi.x <= ScreenSize().x - margin && hi.y <= ScreenSize().y - margin)
          << stop << ": product " << i << " (" << widest[i].name << ") is cut by the screen's edge, x " << lo.x << ".." << hi.x;
      if (i > 0) {
        const auto before = MeshesOnScreen(*game().cam, *points[i - 1]->currItem);
        const float gap = std::max(before->position.x, lo.x) - std::min(before->position.x + before->size.x, hi.x);
        EXPECT_GE(gap, 0.f) << stop << ": products " << i - 1 << " and " << i << " overlap, x " << before->position.x << ".."
                            << before->position.x + before->size.x << " and " << lo.x << ".." << hi.x;
      }
      marks.push_back({"product " + std::to_string(i) + " of the order", *r});
    }
    ExpectClean(stop, marks);
  };
  int looked = 0;
  WalkTheTour([&](const std::string& stop) {
    if (stop == "menu" || stop == "order") ++looked, look(stop);
    return !HasFatalFailure();
  });
  EXPECT_EQ(looked, 2);
}

// At the box, a product taken from the cart and held half way to the box is in sight.
TEST_P(LayoutTest, TheProductInTheFingerIsInSight) {
  bool atBox = false;
  WalkTheTour([&](const std::string& stop) { return !(atBox = stop == "box"); });
  ASSERT_TRUE(atBox);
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
  ExpectClean("box, a product held", std::span(&mark, 1));
  input.pointerUp(grip);
  frame(kFrame);
}

TEST_P(LayoutTest, EveryStateOfTheScreensIsClean) {
  ASSERT_TRUE(Boot());
  for (const ScreenState& state : screenStates()) {
    ASSERT_TRUE(state.show(engine_)) << state.name << " never came up (state " << int(ui().currState) << ")";
    ExpectClean(state.name);
  }
}

// Every purchase, the roulette watched on its way.
TEST_P(LayoutTest, TheRouletteKeepsTheLitSkinInSight) {
  ASSERT_TRUE(Boot());
  UIShop& shop = *controller<UIShop>(ui().shop);
  ui().UIState(UISTATE::SHOP, 0);
  Seconds(0.8);
  for (int bought = 0; bought < 5; ++bought) {
    const std::string state = "roulette " + std::to_string(bought + 1);
    game().Money(INT_MAX);
    shop.EnableUI();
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
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
