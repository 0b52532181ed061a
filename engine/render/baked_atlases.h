#pragma once
// The two pictures every UI frame samples, the sprite atlas and the glyph atlas, baked when the
// game is built (tools/bake_atlases) and shipped in the content folder, so a run reads two files
// instead of painting sprites and rasterising fonts before its first frame.
//
// The files are the atlases' parts as they are in memory: a magic word and a version, the
// picture (the glyphs' as row differences), then the tables (sprite regions; font metrics, glyphs
// and kerning pairs). Numbers are little-endian. A file that is missing, of another version, cut short or inconsistent is
// refused as a whole, with a log line saying why.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"

namespace engine {

struct UiAtlases {
  FontAtlas font;
  SpriteAtlas sprites;
};

// Where in the content folder the baked atlases live, and their file names.
inline constexpr const char* kBakedFolder = "Baked";
inline constexpr const char* kSpriteAtlasFile = "ui_sprites.atlas";
inline constexpr const char* kGlyphAtlasFile = "glyphs.atlas";

// Paints `sprites` and rasterises the system font: the slow way, for the bake (which keeps no
// room for run-time pictures: a reader adds it) and where no baked files are. nullopt (after a
// log line) when the font cannot be read, and always in a program built with
// ENGINE_ATLASES_SHIPPED_ONLY (one that ships its atlases and leaves the painters out).
std::optional<UiAtlases> bakeUiAtlases(std::span<const SpriteDef> sprites,
                                       int pictureCells = SpriteAtlas::kPictureCells);

// Writes both files into `folder` (made when missing); false, after a log line, when it cannot.
bool writeBakedAtlases(const UiAtlases& atlases, const std::filesystem::path& folder);
// Both files from `folder`, or nullopt (after a log line) when either is missing or refused.
std::optional<UiAtlases> readBakedAtlases(const std::filesystem::path& folder);
// The same with the reason in `whyNot` and nothing logged, for a thread other than the main one.
std::optional<UiAtlases> readBakedAtlases(const std::filesystem::path& folder, std::string& whyNot);

// What a renderer starts with: the atlases baked into `contentDir`, else (with a warning that
// the start is slower) painted now from `sprites`.
std::optional<UiAtlases> loadUiAtlases(const std::optional<std::filesystem::path>& contentDir,
                                       std::span<const SpriteDef> sprites);
// The second half of that, for baked atlases read (or not) already.
std::optional<UiAtlases> paintedUnlessBaked(std::optional<UiAtlases> baked, std::span<const SpriteDef> sprites);

}  // namespace engine
