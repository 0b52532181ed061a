// A product's picture is its model drawn small: the shape stands out on a transparent ground,
// lookalikes differ in their picture, and the renderer's atlas keeps such pictures by name.
#include "templates/products/product_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/content_validator.h"
#include "engine/content_dir.h"
#include "engine/render/font_atlas.h"
#include "engine/render/png.h"
#include "engine/render/sprite_atlas.h"
#include "templates/sprites/game_sprites.h"

namespace {

using engine::Image;

constexpr int kSize = 128;

// Read on the first call and shared by the tests after it. A failed read becomes an empty
// catalogue, which the ASSERT_FALSE in the first test reports, rather than a missing value being
// dereferenced here.
const Catalogue& catalogue() {
  static const Catalogue loaded = [] {
    JsonResult<Catalogue> read = LoadCatalogue(engine::defaultContentDir());
    return read ? *read.value : Catalogue{};
  }();
  return loaded;
}

const engine::FontAtlas& font() {
  static const auto loaded = engine::FontAtlas::load();
  return *loaded;
}

// The box and count of the pixels that are at least half opaque; everything stays zero for a
// picture with none.
struct Outline {
  int width = 0, height = 0, covered = 0;
  glm::vec3 meanColour{0.f};
};

Outline outlineOf(const Image& picture) {
  Outline o;
  // The limits start outside the picture, so the first covered pixel sets all four.
  int minX = picture.width, maxX = -1, minY = picture.height, maxY = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // Faint edge pixels count as ground and do not widen the box.
      if (picture.at(x, y, 3) < 128) continue;
      ++o.covered;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      o.meanColour += glm::vec3(picture.at(x, y, 0), picture.at(x, y, 1), picture.at(x, y, 2)) / 255.f;
    }
  // Both ends belong to the box, hence the + 1: a shape in column 10 alone is one wide. Without a
  // covered pixel the division and the starting limits must not be used.
  if (o.covered > 0) o.meanColour /= float(o.covered), o.width = maxX - minX + 1, o.height = maxY - minY + 1;
  return o;
}

// Goes from the id to a sprite name and from the name to the painter. Each call paints anew.
Image pictureOf(std::int32_t id) {
  const engine::PicturePainter paint = productPicturePainter(catalogue());
  return paint(productPictureSprite(id), kSize, font());
}

TEST(ProductPicture, EveryShapeStandsOutOnATransparentGroundInItsOwnProportions) {
  ASSERT_FALSE(catalogue().products.empty());
  const struct {
    std::int32_t id;
    const char* what;
    bool tall;  // taller than wide in the picture
  } cases[] = {
      {101, "can", true}, {105, "bottle", true}, {305, "jar", true}, {201, "carton", true}, {401, "box", true},
      {501, "bag", true}, {901, "fruit", false}, {1001, "loaf", false}, {1007, "flat box", false},
  };
  for (const auto& c : cases) {
    const Image picture = pictureOf(c.id);
    ASSERT_EQ(picture.width, kSize) << c.what;
    ASSERT_EQ(picture.height, kSize) << c.what;
    // With PRODUCT_PICTURE_DIR set, each picture is also written there for a person to look at,
    // the can as 101.png. The checks are the same either way.
    if (const char* dir = std::getenv("PRODUCT_PICTURE_DIR")) engine::writePng(std::string(dir) + "/" + std::to_string(c.id) + ".png", picture);
    EXPECT_EQ(picture.at(0, 0, 3), 0) << c.what << ": the corner should be clear";
    const Outline o = outlineOf(picture);
    // At 128 pixels a side this asks for more than 2048 covered pixels, and the next check for a
    // longer side of at least 96.
    EXPECT_GT(o.covered, kSize * kSize / 8) << c.what << " hardly shows";
    EXPECT_GE(std::max(o.width, o.height), kSize * 3 / 4) << c.what << " should fill the picture";
    // Equal sides count as not tall, so a square outline passes for the fruit, the loaf and the
    // flat box.
    EXPECT_EQ(o.height > o.width, c.tall) << c.what << ": " << o.width << " x " << o.height;
  }
}

TEST(ProductPicture, LookalikesHaveTellableApartPictures) {
  const std::pair<std::int32_t, std::int32_t> pairs[] = {{101, 102}, {501, 504}, {301, 302}, {1201, 1202}};
  for (const auto& [a, b] : pairs) {
    const Outline first = outlineOf(pictureOf(a)), second = outlineOf(pictureOf(b));
    const Image pa = pictureOf(a), pb = pictureOf(b);
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        int d = 0;
        for (int ch = 0; ch < 3; ++ch) d += std::abs(int(pa.at(x, y, ch)) - int(pb.at(x, y, ch)));
        // The differences of red, green and blue are added up, 0 to 765, and alpha is left out. A
        // pixel off by 40 in each channel makes 120 and does not count yet; 41 in one of them
        // does.
        differing += d > 120;
      }
    // The bar follows the smaller shape, not the whole picture, so wide clear ground does not hide
    // a difference: with 5000 and 6000 covered pixels, more than 500 must differ.
    EXPECT_GT(differing, std::min(first.covered, second.covered) / 10) << a << " and " << b << " look the same";
  }
}

TEST(ProductPicture, NamesThatAreNotProductsPaintNothing) {
  const engine::PicturePainter paint = productPicturePainter(catalogue());
  // Another sprite's name, no id, an id not in the catalogue, characters after the id, a sign
  // without digits and another prefix: each must give an empty image.
  for (const char* name : {"coin", "product:", "product:99999", "product:101x", "product:-", "item:101"})
    EXPECT_TRUE(paint(name, kSize, font()).empty()) << name;
  // The same painter does paint a real product, so the empty images above come from the names.
  EXPECT_FALSE(paint("product:101", kSize, font()).empty());
}

TEST(SpriteAtlasPictures, PlacedByNameTheOldestGivingWayWhenFull) {
  // Cells of 16 pixels, with room for two pictures beside the sprites.
  engine::SpriteAtlas atlas(gameSprites(), 16, 2);
  Image red(16, 16, 4), blue(16, 16, 4);
  for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = 255, red.pixels[i + 3] = 255;
  for (std::size_t i = 0; i < blue.pixels.size(); i += 4) blue.pixels[i + 2] = 255, blue.pixels[i + 3] = 255;

  EXPECT_FALSE(atlas.placePicture("small", Image(8, 8, 4)));  // not the cells' size
  EXPECT_FALSE(atlas.find("small"));
  const auto a = atlas.placePicture("a", red);
  ASSERT_TRUE(a);
  // Three pixels in from the cell's corner the red must be there, so the pixels were copied and
  // not just a place handed out.
  EXPECT_EQ(atlas.image().at(a->pixel.x + 3, a->pixel.y + 3, 0), 255);
  const auto b = atlas.placePicture("b", blue);
  ASSERT_TRUE(b);
  EXPECT_NE(a->pixel, b->pixel);
  ASSERT_TRUE(atlas.find("a") && atlas.find("b"));
  EXPECT_TRUE(atlas.find("coin")) << "the procedural sprites stay";

  const auto again = atlas.placePicture("a", blue);  // painted again in its own cell
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixel, a->pixel);
  EXPECT_TRUE(atlas.find("b"));

  // Painting "a" again did not make it newer: age counts from when a name first took its cell, so
  // "a" still goes before "b".
  const auto c = atlas.placePicture("c", red);  // every cell taken: the oldest, "a", gives way
  ASSERT_TRUE(c);
  EXPECT_EQ(c->pixel, a->pixel);
  EXPECT_FALSE(atlas.find("a"));
  EXPECT_TRUE(atlas.find("b") && atlas.find("c"));

  // With no room for pictures even one of the right size is turned down, and the result is empty.
  engine::SpriteAtlas none(gameSprites(), 16, 0);
  EXPECT_FALSE(none.placePicture("a", red));
}

}  // namespace
