/*
 * Checks the sprite table, the drawing of its entries and the atlas that holds them. An entry is
 * found by name or index, rasteriseSprite turns it into an RGBA image, and SpriteAtlas packs the
 * images into one and answers the same two kinds of lookup with a region in texture coordinates.
 * The tests share no state. The atlas test draws each sprite alone as well and compares it with
 * its region, so it leans on the drawing that the table tests check.
 */
#include "engine/render/sprites.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/sprite_atlas.h"
#include "templates/sprites/game_sprites.h"

namespace engine {
namespace {

// Reads alpha from channel 3, so the image needs four channels; the caller asserts that first.
int opaquePixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) count += image.at(x, y, 3) > 128 ? 1 : 0;
  return count;
}

TEST(SpriteTable, NamesTheShapesTheScreensUse) {
  for (const char* name : {"coin", "tick", "cross", "lock", "star", "hand", "cart", "box", "circle", "rounded_panel", "gear",
                           "pause", "play", "sound", "sound_off", "music", "vibrate", "home", "retry", "video", "shop", "burst"})
    EXPECT_TRUE(findSprite(gameSprites(), name).has_value()) << name;
  // Ties the constant to the entry called "coin", so a table whose entries shift without it fails
  // here.
  ASSERT_TRUE(findSprite(gameSprites(), kCoinSprite).has_value());
  EXPECT_EQ(findSprite(gameSprites(), kCoinSprite)->name, "coin");
  // A miss is an empty optional, for an unknown name as for an index below or beyond the table.
  EXPECT_FALSE(findSprite(gameSprites(), "no such sprite").has_value());
  EXPECT_FALSE(findSprite(gameSprites(), -1).has_value());
  EXPECT_FALSE(findSprite(gameSprites(), 1000).has_value());
}

// The store's goods and money are the game's to paint: the engine's table does not hold them.
TEST(SpriteTable, TheEngineHoldsNoneOfTheStoresOwn) {
  for (const char* name : {"coin", "cart", "shop"}) EXPECT_FALSE(findSprite(spriteTable(), name).has_value()) << name;
  EXPECT_TRUE(findSprite(spriteTable(), "tick").has_value());
}

TEST(SpriteTable, NamesAndIndicesAreUnique) {
  std::set<std::string> names;
  std::set<int> indices;
  for (const SpriteDef& sprite : gameSprites()) {
    // insert reports false for a value already in the set, so the failure names the second holder.
    // A shared name or index would make a lookup ambiguous.
    EXPECT_TRUE(names.insert(std::string(sprite.name)).second) << sprite.name;
    EXPECT_TRUE(indices.insert(sprite.index).second) << sprite.name;
    EXPECT_GE(sprite.index, 0) << sprite.name;
  }
}

// Every sprite paints a real shape: some opaque pixels, a clear border, and not a filled square.
TEST(SpriteTable, EverySpriteRasterisesAShape) {
  for (const SpriteDef& sprite : gameSprites()) {
    const Image image = rasteriseSprite(sprite, 64);
    ASSERT_EQ(image.width, 64) << sprite.name;
    ASSERT_EQ(image.channels, 4) << sprite.name;
    const int opaque = opaquePixels(image);
    // 4096 / 20 is 204 in whole numbers, so at least 205 opaque pixels are needed.
    EXPECT_GT(opaque, 64 * 64 / 20) << sprite.name;
    EXPECT_LT(opaque, 64 * 64) << sprite.name;
    // The first corner must be wholly clear, while the last may hold a faint edge with alpha up to
    // 127.
    EXPECT_EQ(image.at(0, 0, 3), 0) << sprite.name << " top-left corner should be clear";
    EXPECT_EQ(image.at(63, 63, 3) < 128, true) << sprite.name << " bottom-right corner should be clear";
  }
}

TEST(SpriteTable, TheCoinIsGold) {
  const Image coin = rasteriseSprite(*findSprite(gameSprites(), "coin"), 64);
  // A point in the middle column, above the centre. Gold here means strong red, a good deal of
  // green, and less blue than green.
  const int r = coin.at(32, 20, 0), g = coin.at(32, 20, 1), b = coin.at(32, 20, 2);
  EXPECT_GT(r, 180);
  EXPECT_GT(g, 120);
  EXPECT_LT(b, g);
}

TEST(SpriteAtlas, HoldsEverySpriteInItsOwnRegion) {
  const SpriteAtlas atlas(gameSprites(), 32);
  const Image& image = atlas.image();
  std::set<std::pair<int, int>> origins;
  for (const SpriteDef& sprite : gameSprites()) {
    const auto byIndex = atlas.find(sprite.index);
    const auto byName = atlas.find(sprite.name);
    ASSERT_TRUE(byIndex && byName) << sprite.name;
    EXPECT_EQ(byIndex->uvMin, byName->uvMin);
    EXPECT_GE(byIndex->uvMin.x, 0.0f);
    EXPECT_LE(byIndex->uvMax.y, 1.0f);
    // Texture coordinates go back to pixels by the image's side. Adding 0.5 before the cut rounds
    // to the nearest: 31.9999 would otherwise become 31 and the width check would fail.
    const int x0 = static_cast<int>(byIndex->uvMin.x * static_cast<float>(image.width) + 0.5f);
    const int y0 = static_cast<int>(byIndex->uvMin.y * static_cast<float>(image.height) + 0.5f);
    const int x1 = static_cast<int>(byIndex->uvMax.x * static_cast<float>(image.width) + 0.5f);
    EXPECT_EQ(x1 - x0, 32) << sprite.name;
    // The set refuses a corner that an earlier sprite already has.
    EXPECT_TRUE(origins.insert({x0, y0}).second) << sprite.name << " overlaps another sprite";
    // The region holds this sprite's pixels.
    const Image alone = rasteriseSprite(sprite, 32);
    // The centre's alpha is compared with the sprite drawn alone at the same 32 pixels.
    EXPECT_EQ(image.at(x0 + 16, y0 + 16, 3), alone.at(16, 16, 3)) << sprite.name;
  }
  EXPECT_FALSE(atlas.find("nothing").has_value());
  EXPECT_FALSE(atlas.find(999).has_value());
}

}  // namespace
}  // namespace engine
