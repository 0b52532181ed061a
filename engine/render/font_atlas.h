#pragma once
// Glyphs of a TrueType face (regular and bold) baked into one signed-distance atlas, so text stays
// sharp at every size with a single texture. stb_truetype does the reading and baking: it is one
// header (no library to link), and the same code serves the desktop and the browser builds.
// The atlas keeps what text layout needs (metrics, glyphs, kerning of every baked pair) and not
// the font files, so one baked at build time (baked_atlases.h) is all a run reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace engine {

inline constexpr const char* kFontRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Sizes are in ems (multiply by the font size in pixels); y up from the baseline.
struct Glyph {
  glm::vec2 offset{0.0f};  // bottom-left of the quad from the pen position
  glm::vec2 size{0.0f};    // zero for blanks such as the space
  glm::vec2 uvMin{0.0f};   // atlas coordinates, (0,0) = first pixel of the first row
  glm::vec2 uvMax{0.0f};
  float advance = 0.0f;
  int index = 0;  // glyph index in its face, for kerning
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

struct FontMetrics {
  float ascent = 0.0f;   // above the baseline, positive
  float descent = 0.0f;  // below the baseline, negative
  float lineGap = 0.0f;
  float lineHeight() const { return ascent - descent + lineGap; }
  friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

// One face's tables.
struct FontFace {
  FontMetrics metrics;
  std::unordered_map<char32_t, Glyph> glyphs;
  Glyph fallback;  // '?'
  // Ems between two glyphs, by kerningKey(left index, right index); pairs that kern by 0 are left out.
  std::unordered_map<std::uint32_t, float> kerning;
  friend bool operator==(const FontFace&, const FontFace&) = default;
};

constexpr std::uint32_t kerningKey(int left, int right) {
  return (static_cast<std::uint32_t>(left) & 0xFFFFu) << 16 | (static_cast<std::uint32_t>(right) & 0xFFFFu);
}

class FontAtlas {
 public:
  // Atlas pixels of distance field around each glyph: a glyph's quad is this much (at the baked
  // size) larger than its outline on every side.
  static constexpr int kFieldPadding = 4;

  // Bakes both faces; nullopt (and a log line) when a file cannot be read or parsed.
  static std::optional<FontAtlas> load(const std::string& regularPath = kFontRegularPath,
                                       const std::string& boldPath = kFontBoldPath);

  // An atlas from its parts (a baked one read back).
  FontAtlas(Image image, float bakedSize, std::array<FontFace, 2> faces);

  // A glyph the atlas lacks comes back as '?'.
  const Glyph& glyph(char32_t codepoint, bool bold) const;
  float kerning(const Glyph& left, const Glyph& right, bool bold) const;
  const FontMetrics& metrics(bool bold) const;

  const Image& image() const { return image_; }  // one channel: 128 on the outline, more inside
  float bakedSize() const { return bakedSize_; }
  // How much an atlas value (0..1) changes per atlas pixel across an outline: sets edge softness.
  float fieldPerAtlasPixel() const;
  const FontFace& face(bool bold) const { return faces_[bold ? 1 : 0]; }

 private:
  FontAtlas() = default;

  std::array<FontFace, 2> faces_;  // regular, bold
  Image image_;
  float bakedSize_ = 0.0f;
};

}  // namespace engine
