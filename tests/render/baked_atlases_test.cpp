#include "engine/render/baked_atlases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log.h"
#include "templates/sprites/game_sprites.h"
#include "testkit/temp_folder.h"

namespace engine {
namespace {

using test::TempFolder;

// One bake for the whole suite: painting and rasterising take a while.
class BakedAtlasesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto baked = bakeUiAtlases(gameSprites(), 0);  // as the build bakes them
    ASSERT_TRUE(baked);
    atlases_ = new UiAtlases(std::move(*baked));
  }
  static void TearDownTestSuite() {
    delete atlases_;
    atlases_ = nullptr;
  }
  static const UiAtlases& atlases() { return *atlases_; }

  static std::string bytesOf(const std::filesystem::path& file) { return test::readFile(file); }
  static void put(const std::filesystem::path& file, const std::string& bytes) { test::writeFile(file, bytes); }

  TempFolder folder_;

 private:
  static UiAtlases* atlases_;
};
UiAtlases* BakedAtlasesTest::atlases_ = nullptr;

// What is read back lays text out exactly as a freshly painted atlas does: same picture (with
// the room for run-time pictures added), same glyphs, same kerning (read from the font before,
// from the table now), same sprite regions.
TEST_F(BakedAtlasesTest, ReadsBackWhatWasBaked) {
  ASSERT_TRUE(writeBakedAtlases(atlases(), folder_.path()));
  const auto read = readBakedAtlases(folder_.path());
  ASSERT_TRUE(read);
  const SpriteAtlas painted(gameSprites());
  EXPECT_EQ(read->sprites.image().pixels, painted.image().pixels);
  ASSERT_EQ(read->sprites.entries().size(), painted.entries().size());
  for (std::size_t i = 0; i < painted.entries().size(); ++i) {
    const SpriteEntry &got = read->sprites.entries()[i], &want = painted.entries()[i];
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.index, want.index);
    for (const auto& [a, b] : {std::pair{got.region.uvMin, want.region.uvMin}, std::pair{got.region.uvMax, want.region.uvMax}}) {
      EXPECT_NEAR(a.x, b.x, 1e-6f) << want.name;
      EXPECT_NEAR(a.y, b.y, 1e-6f) << want.name;
    }
  }
  EXPECT_EQ(read->sprites.spriteSize(), kSpriteSize);
  EXPECT_EQ(read->font.image().pixels, atlases().font.image().pixels);
  EXPECT_EQ(read->font.bakedSize(), atlases().font.bakedSize());
  for (bool bold : {false, true}) EXPECT_TRUE(read->font.face(bold) == atlases().font.face(bold)) << bold;

  // "AV" kerns in this face: the table holds the pair, and the fallback for a missing glyph is '?'.
  const FontAtlas& font = read->font;
  EXPECT_LT(font.kerning(font.glyph(U'A', false), font.glyph(U'V', false), false), 0.0f);
  EXPECT_EQ(font.kerning(font.glyph(U'o', false), font.glyph(U'o', false), false), 0.0f);
  EXPECT_EQ(font.glyph(U'\u4E00', true), font.glyph(U'?', true));
  EXPECT_EQ(read->sprites.find(kCoinSprite), read->sprites.find("coin"));
}

// A damaged file is refused whole, with a line saying why, never half read.
TEST_F(BakedAtlasesTest, RefusesDamagedFiles) {
  ASSERT_TRUE(writeBakedAtlases(atlases(), folder_.path()));
  const std::string sprites = bytesOf(folder_ / kSpriteAtlasFile);
  const std::string glyphs = bytesOf(folder_ / kGlyphAtlasFile);
  struct Case {
    const char* name;
    const char* file;
    std::function<std::string(std::string)> damage;
    const char* why;
  };
  const Case cases[] = {
      {"not an atlas", kSpriteAtlasFile, [](std::string) { return std::string("hello"); }, "cut short"},
      {"another magic word", kSpriteAtlasFile, [](std::string b) { b[4] = 'X'; return b; }, "not a baked atlas"},
      {"another version", kGlyphAtlasFile, [](std::string b) { b[9] = 7; return b; }, "version 7"},
      {"the other kind", kSpriteAtlasFile, [&glyphs](std::string) { return glyphs; }, "another kind"},
      {"cut in the picture", kGlyphAtlasFile, [](std::string b) { return b.substr(0, 1000); }, "cut short"},
      {"cut in the tables", kSpriteAtlasFile, [](std::string b) { return b.substr(0, b.size() - 3); }, "cut short"},
      {"bytes after the tables", kGlyphAtlasFile, [](std::string b) { return b + "x"; }, "bytes left"},
      {"a picture too large", kSpriteAtlasFile, [](std::string b) { b[20] = 0x7F; return b; }, "a picture of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(folder_ / kSpriteAtlasFile, sprites);
    put(folder_ / kGlyphAtlasFile, glyphs);
    put(folder_ / c.file, c.damage(bytesOf(folder_ / c.file)));
    Log::clear();
    Log::setEcho(false);
    EXPECT_FALSE(readBakedAtlases(folder_.path()));
    Log::setEcho(true);
    EXPECT_TRUE(Log::contains(c.why, LogLevel::Warning));
  }
}

// Without baked files a renderer still gets its atlases, painted then, and is told it is slower.
TEST_F(BakedAtlasesTest, PaintsThemWhenTheContentHasNone) {
  Log::clear();
  Log::setEcho(false);
  const auto loaded = loadUiAtlases(folder_.path(), gameSprites());
  Log::setEcho(true);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->sprites.find("cart"));
  EXPECT_TRUE(Log::contains("slows the start", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
