/*
 * Checks that text drawn through the cache looks as if laid out afresh, while the layouts really
 * made stay few. drawn() goes through the cache, fresh() calls layoutText directly, expectSame()
 * compares the two, and layoutsMade() tells how often the cache had to do the work. The font and
 * sprite atlases are built once for the suite and only read by the tests, while each test has a
 * cache of its own. endFrame() closes a frame after its draws, and kept layouts age by it.
 */
#include "engine/render/text_layout_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"
#include "templates/sprites/game_sprites.h"
#include "engine/ui/visual.h"

namespace engine {
namespace {

class TextLayoutCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto loaded = FontAtlas::load();
    ASSERT_TRUE(loaded.has_value());
    // ASSERT_TRUE returns from this function when the font did not load, so the optional is never
    // opened empty.
    font_ = std::make_unique<FontAtlas>(std::move(*loaded));
    sprites_ = std::make_unique<SpriteAtlas>(gameSprites(), 16);
  }
  static void TearDownTestSuite() {
    font_.reset();
    sprites_.reset();
  }

  // The string mixes plain letters, a sprite and a coloured run, so a kept layout has to get all
  // three right when it is moved or tinted. The widget number is the cache's key, and 0 stands for
  // no widget.
  static UiText text(std::uint64_t widget = 7) {
    UiText t;
    t.text = "REWARD: +<sprite=22><color=#0AED40>150";
    t.rect = {{100.0f, 200.0f}, {600.0f, 120.0f}};
    t.fontSize = 48.0f;
    t.colour = {0.2f, 0.3f, 0.4f, 1.0f};
    t.widget = widget;
    return t;
  }
  std::vector<TextQuad> drawn(const UiText& t) {
    const auto quads = cache.layout(t, *font_, sprites_.get());
    // The quads are copied out, so a result does not depend on what the cache does later.
    return {quads.begin(), quads.end()};
  }
  // What the text looks like laid out afresh where it is, in its colours.
  static std::vector<TextQuad> fresh(const UiText& t) {
    return layoutText(t.text, t.rect, styleOf(t), *font_, sprites_.get()).quads;
  }
  static void expectSame(const std::vector<TextQuad>& a, const std::vector<TextQuad>& b) {
    // Stops here when the counts differ, which keeps the loop below inside both vectors.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Corners may differ by a thousandth, as shifting a kept layout can round differently from
      // laying it out in place. Texture corner, colour and sprite must match exactly.
      EXPECT_NEAR(a[i].min.x, b[i].min.x, 1e-3f) << i;
      EXPECT_NEAR(a[i].min.y, b[i].min.y, 1e-3f) << i;
      EXPECT_NEAR(a[i].max.x, b[i].max.x, 1e-3f) << i;
      EXPECT_NEAR(a[i].max.y, b[i].max.y, 1e-3f) << i;
      EXPECT_EQ(a[i].uvTopLeft, b[i].uvTopLeft) << i;
      EXPECT_EQ(a[i].colour, b[i].colour) << i;
      EXPECT_EQ(a[i].sprite, b[i].sprite) << i;
    }
  }

  static std::unique_ptr<FontAtlas> font_;
  static std::unique_ptr<SpriteAtlas> sprites_;
  TextLayoutCache cache;
};
std::unique_ptr<FontAtlas> TextLayoutCacheTest::font_;
std::unique_ptr<SpriteAtlas> TextLayoutCacheTest::sprites_;

TEST_F(TextLayoutCacheTest, ASteadyTextIsLaidOutOnceAndDrawnAsAFreshLayoutWould) {
  const UiText t = text();
  for (int frame = 0; frame < 5; ++frame) {
    expectSame(drawn(t), fresh(t));
    cache.endFrame();
  }
  EXPECT_EQ(cache.layoutsMade(), 1u);
}

// What shapes a layout lays it out again; moving and recolouring only place and tint the
// kept one, and still draw what a fresh layout would.
TEST_F(TextLayoutCacheTest, OnlyWhatShapesTheLayoutLaysItOutAgain) {
  struct Case {
    const char* change;
    std::function<void(UiText&)> apply;
    bool relaid;
  };
  const std::vector<Case> cases = {
      {"text", [](UiText& t) { t.text = "REWARD: +<sprite=22><color=#0AED40>300"; }, true},
      {"font size", [](UiText& t) { t.fontSize = 40.0f; }, true},
      {"bold", [](UiText& t) { t.bold = true; }, true},
      {"left aligned", [](UiText& t) { t.hAlign = HAlign::Left; }, true},
      {"top aligned", [](UiText& t) { t.vAlign = VAlign::Top; }, true},
      {"no wrap", [](UiText& t) { t.wrap = false; }, true},
      {"tags as written", [](UiText& t) { t.rich = false; }, true},
      {"narrower", [](UiText& t) { t.rect.size.x = 200.0f; }, true},
      {"moved", [](UiText& t) { t.rect.position += glm::vec2(35.0f, -80.0f); }, false},
      {"faded", [](UiText& t) { t.colour.w = 0.25f; }, false},
      {"recoloured", [](UiText& t) { t.colour = {1.0f, 0.0f, 0.0f, 1.0f}; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new cache puts the count back to zero, so each case reads its own: one layout for the
    // first draw, and a second only if the change calls for it.
    cache = TextLayoutCache();
    UiText t = text();
    drawn(t);
    c.apply(t);
    expectSame(drawn(t), TextLayoutCacheTest::fresh(t));
    EXPECT_EQ(cache.layoutsMade(), c.relaid ? 2u : 1u);
  }
}

TEST_F(TextLayoutCacheTest, WidgetsAreKeptApartAndATextWithoutOneIsLaidOutEachTime) {
  UiText a = text(1), b = text(2);
  b.text = "ORDER 2 - <color=#0AED40>ARRANGE";
  for (int frame = 0; frame < 3; ++frame) {
    expectSame(drawn(a), fresh(a));
    expectSame(drawn(b), fresh(b));
    cache.endFrame();
  }
  // Two widgets over three frames make six draws but two layouts. The two draws without a widget
  // below add one each, giving four, and leave nothing behind, so the size stays at two.
  EXPECT_EQ(cache.layoutsMade(), 2u);
  const UiText none = text(0);
  drawn(none);
  drawn(none);
  EXPECT_EQ(cache.layoutsMade(), 4u);
  EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextLayoutCacheTest, ALayoutNotDrawnForAWhileIsForgotten) {
  const UiText shown = text(1), hidden = text(2);
  drawn(shown);
  drawn(hidden);
  // The hidden text is drawn once and then left out for twice the kept time, so the test does not
  // hang on the exact frame at which it is dropped. The shown one is drawn in every frame and must
  // stay.
  for (std::uint64_t frame = 0; frame < 2 * TextLayoutCache::kKeptFrames; ++frame) {
    drawn(shown);
    cache.endFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  drawn(hidden);
  // One layout each at the start and one more for the hidden text on its return; the shown text
  // was not laid out again.
  EXPECT_EQ(cache.layoutsMade(), 3u);
}

// With a copied key, two widgets would share one cache entry and push each other's layout out. The
// key must not be 0 either, as such a text is laid out at every draw.
TEST(TextWidgetTest, EveryCopyHasALayoutKeyOfItsOwn) {
  ui::Text original;
  const ui::Text copy = original;  // as a template's instance is made
  EXPECT_NE(original.layoutKey(), 0u);
  EXPECT_NE(copy.layoutKey(), original.layoutKey());
}

}  // namespace
}  // namespace engine
