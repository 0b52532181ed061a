/*
 * Lays out short strings with layoutText and checks the quads, line count and size that come back.
 * One font atlas and one sprite atlas are loaded for the whole suite, and every test but the one
 * on the atlas itself reaches them through layout(). The checks are geometric: bounds() reduces
 * the quads to one box and visualLines() recounts the lines from quad positions alone, so the
 * reported numbers are held against what was really placed. The y axis points up, so the top of a
 * rect is its largest y.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"
#include "templates/sprites/game_sprites.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto loaded = FontAtlas::load();
    // ASSERT returns from this function at once, so an empty result is not dereferenced on the
    // next line.
    ASSERT_TRUE(loaded.has_value());
    font_ = std::make_unique<FontAtlas>(std::move(*loaded));
    sprites_ = std::make_unique<SpriteAtlas>(gameSprites(), 16);
  }
  static void TearDownTestSuite() {
    // Both are released when the suite ends, not left to the destruction of statics at exit.
    font_.reset();
    sprites_.reset();
  }

  static TextLayout layout(std::string_view text, ScreenRect rect, TextStyle style = {}) {
    return layoutText(text, rect, style, *font_, sprites_.get());
  }
  static TextStyle style(HAlign h, VAlign v, float size = 32.0f, bool wrap = true) {
    TextStyle s;
    s.fontSize = size;
    s.hAlign = h;
    s.vAlign = v;
    s.wrap = wrap;
    return s;
  }
  struct Bounds {
    // The box starts inside out, so the first quad replaces both corners. With no quads it stays
    // that way, and max is -1e9.
    glm::vec2 min{1e9f}, max{-1e9f};
  };
  static Bounds bounds(const TextLayout& l) {
    Bounds b;
    for (const TextQuad& q : l.quads) {
      b.min = glm::min(b.min, q.min);
      b.max = glm::max(b.max, q.max);
    }
    return b;
  }
  // Lines of glyphs: clusters of quad centres separated by more than half the font size.
  static int visualLines(const TextLayout& l, float fontSize) {
    std::vector<float> centres;
    for (const TextQuad& q : l.quads) centres.push_back((q.min.y + q.max.y) * 0.5f);
    std::sort(centres.begin(), centres.end());
    int lines = centres.empty() ? 0 : 1;
    // At size 32 a gap over 16 starts a line: sorted centres 100, 104 and 140 have gaps of 4 and
    // 36, which makes 2 lines. A blank line has no quads and is not counted.
    for (std::size_t i = 1; i < centres.size(); ++i) lines += centres[i] - centres[i - 1] > fontSize * 0.5f ? 1 : 0;
    return lines;
  }

  static std::unique_ptr<FontAtlas> font_;
  static std::unique_ptr<SpriteAtlas> sprites_;
};
std::unique_ptr<FontAtlas> TextLayoutTest::font_;
std::unique_ptr<SpriteAtlas> TextLayoutTest::sprites_;

const char* kSentence = "Tap the products on the shelf, then drag them into the box";

TEST_F(TextLayoutTest, AtlasHasMetricsAndGlyphs) {
  const FontMetrics& m = font_->metrics(false);
  EXPECT_GT(m.ascent, 0.5f);
  // Descent is signed: it lies below the baseline, so it is negative.
  EXPECT_LT(m.descent, 0.0f);
  EXPECT_GT(font_->glyph(U'W', false).advance, font_->glyph(U'i', false).advance);
  EXPECT_GT(font_->glyph(U'A', false).size.x, 0.0f);
  EXPECT_EQ(font_->glyph(U' ', false).size.x, 0.0f);
  // A glyph the atlas lacks comes back as the question mark.
  EXPECT_EQ(font_->glyph(U'\U0001F600', false).uvMin, font_->glyph(U'?', false).uvMin);
  EXPECT_FALSE(FontAtlas::load("/nonexistent/font.ttf").has_value());
}

TEST_F(TextLayoutTest, WrapsWithinTheRectWidth) {
  const ScreenRect rect{{100, 100}, {300, 400}};
  const TextLayout wrapped = layout(kSentence, rect, style(HAlign::Left, VAlign::Top));
  ASSERT_GT(wrapped.lines, 2);
  // The reported count must agree with the count taken from the quads.
  EXPECT_EQ(visualLines(wrapped, 32.0f), wrapped.lines);
  const Bounds b = bounds(wrapped);
  // Quads may stick out of the rect by up to 6 units, but the measured width in size.x gets no
  // such slack.
  EXPECT_GE(b.min.x, rect.position.x - 6.0f);
  EXPECT_LE(b.max.x, rect.position.x + rect.size.x + 6.0f);
  EXPECT_LE(wrapped.size.x, rect.size.x);

  const TextLayout single = layout(kSentence, rect, style(HAlign::Left, VAlign::Top, 32.0f, false));
  EXPECT_EQ(single.lines, 1);
  // With wrapping off the line runs past the rect instead of being cut.
  EXPECT_GT(single.size.x, rect.size.x);
  EXPECT_EQ(single.quads.size(), wrapped.quads.size());  // the same glyphs, only placed differently
}

TEST_F(TextLayoutTest, CutsAWordWiderThanTheRect) {
  const ScreenRect rect{{0, 0}, {100, 400}};
  const TextLayout l = layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", rect, style(HAlign::Left, VAlign::Top));
  EXPECT_GT(l.lines, 3);
  // A layout without quads would pass here, since its max is -1e9; the quad count below rules that
  // out.
  EXPECT_LE(bounds(l).max.x, 106.0f);
  // One quad per letter: the cuts lose no letter and add no hyphen.
  EXPECT_EQ(l.quads.size(), 26u);
}

TEST_F(TextLayoutTest, NewlinesStartLines) {
  const ScreenRect rect{{0, 0}, {1000, 1000}};
  EXPECT_EQ(layout("a\nb", rect).lines, 2);
  // The blank line between the two breaks counts although it shows nothing.
  EXPECT_EQ(layout("a\n\nb", rect).lines, 3);
  // A carriage return followed by a newline is one break, not two.
  EXPECT_EQ(layout("a\r\nb", rect).lines, 2);
  EXPECT_EQ(layout("", rect).lines, 0);
}

TEST_F(TextLayoutTest, AlignsInTheRect) {
  const ScreenRect rect{{100, 200}, {400, 300}};
  struct Case {
    HAlign h;
    VAlign v;
  };
  // The rect spans x 100 to 500 and y 200 to 500, so its centre is (300, 350). Three cases cover
  // each value of both alignments.
  for (const Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle}, Case{HAlign::Right, VAlign::Bottom}}) {
    const TextLayout l = layout("HELLO", rect, style(c.h, c.v, 40.0f));
    const Bounds b = bounds(l);
    const float centreX = (b.min.x + b.max.x) * 0.5f;
    switch (c.h) {
      case HAlign::Left: EXPECT_NEAR(b.min.x, 100.0f, 8.0f); break;
      case HAlign::Center: EXPECT_NEAR(centreX, 300.0f, 6.0f); break;
      case HAlign::Right: EXPECT_NEAR(b.max.x, 500.0f, 8.0f); break;
    }
    // Capitals sit between the baseline and the cap height; the block spans ascent to descent.
    switch (c.v) {
      // For Top the capitals should end near 500 - 8 = 492; for Bottom they should stand near 200
      // + 9.6 = 209.6.
      case VAlign::Top: EXPECT_NEAR(b.max.y, 500.0f - 0.2f * 40.0f, 12.0f); break;
      case VAlign::Middle: EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 350.0f, 8.0f); break;
      case VAlign::Bottom: EXPECT_NEAR(b.min.y, 200.0f + 0.24f * 40.0f, 12.0f); break;
    }
  }
}

TEST_F(TextLayoutTest, PlacesInlineSpritesAndTagColours) {
  TextStyle s = style(HAlign::Left, VAlign::Middle, 40.0f);
  // A half transparent colour shows below whether alpha reaches sprites and tagged text.
  s.colour = {1, 1, 1, 0.5f};
  const TextLayout l = layout("REWARD: +<sprite=22><color=#0AED40>150", {{0, 0}, {1000, 100}}, s);
  const auto sprite = std::find_if(l.quads.begin(), l.quads.end(), [](const TextQuad& q) { return q.sprite; });
  ASSERT_NE(sprite, l.quads.end());
  EXPECT_EQ(std::count_if(l.quads.begin(), l.quads.end(), [](const TextQuad& q) { return q.sprite; }), 1);
  EXPECT_NEAR(sprite->max.x - sprite->min.x, sprite->max.y - sprite->min.y, 0.01f);
  EXPECT_GT(sprite->max.x - sprite->min.x, 30.0f);
  EXPECT_EQ(sprite->uvTopLeft, sprites_->find(22)->uvMin);
  EXPECT_EQ(sprite->colour, Colour(1, 1, 1, 0.5f));

  // Quads come in reading order, so this index splits the text before the sprite from the digits
  // after it.
  const auto index = static_cast<std::size_t>(sprite - l.quads.begin());
  ASSERT_EQ(l.quads.size(), index + 4);  // "150" follows
  for (std::size_t i = 0; i < index; ++i) EXPECT_EQ(l.quads[i].colour, s.colour);
  for (std::size_t i = index + 1; i < l.quads.size(); ++i) {
    // 0xED is 237, and 237 / 255 is about 0.929 in the green channel.
    EXPECT_NEAR(l.quads[i].colour.y, 0xED / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(l.quads[i].colour.w, 0.5f);  // the widget's fade applies to tagged colours too
    EXPECT_GT(l.quads[i].min.x, sprite->max.x - 2.0f);
  }
  EXPECT_LT(l.quads[index - 1].max.x, sprite->min.x + 2.0f);

  // An unknown sprite number draws nothing, not even a question mark or the tag's own text.
  EXPECT_TRUE(layout("<sprite=999>", {{0, 0}, {100, 100}}).quads.empty());
  EXPECT_EQ(layout("<sprite name=\"coin\">", {{0, 0}, {100, 100}}).quads.size(), 1u);
}

TEST_F(TextLayoutTest, PlainTextShowsItsTagsAsWritten) {
  TextStyle plain = style(HAlign::Left, VAlign::Middle);
  plain.rich = false;
  const ScreenRect rect{{0, 0}, {1000, 100}};
  // The tags and the digit are 8 characters, each with its own quad; the rich style below leaves
  // only the digit.
  EXPECT_EQ(layout("<b>1</b>", rect, plain).quads.size(), 8u);
  EXPECT_EQ(layout("<b>1</b>", rect, style(HAlign::Left, VAlign::Middle)).quads.size(), 1u);
}

TEST_F(TextLayoutTest, SizeAndBoldTagsChangeGlyphs) {
  const ScreenRect rect{{0, 0}, {1000, 200}};
  const TextLayout sized = layout("<size=64>A</size>A", rect, style(HAlign::Left, VAlign::Middle, 32.0f));
  ASSERT_EQ(sized.quads.size(), 2u);
  const float big = sized.quads[0].max.y - sized.quads[0].min.y, small = sized.quads[1].max.y - sized.quads[1].min.y;
  // The closing tag returns to the style's 32, so the heights stand at 64 to 32.
  EXPECT_NEAR(big / small, 2.0f, 0.05f);

  const float bold = layout("<b>WWWW</b>", rect, style(HAlign::Left, VAlign::Middle)).size.x;
  const float regular = layout("WWWW", rect, style(HAlign::Left, VAlign::Middle)).size.x;
  EXPECT_GT(bold, regular);
}

TEST_F(TextLayoutTest, MalformedUtf8StillLaysOut) {
  // The literal is split because a hex escape takes every hex digit that follows: without the
  // split, "ab" would become part of \xFE.
  const TextLayout l = layout("\xFF\xFE" "ab\xE2\x82", {{0, 0}, {500, 100}});
  EXPECT_EQ(l.lines, 1);
  // FF, FE, E2 and 82 each give a question mark, as the sequence cut short counts byte by byte;
  // with a and b that makes 6.
  EXPECT_EQ(l.quads.size(), 6u);  // four bad sequences become question marks
}

}  // namespace
}  // namespace engine
