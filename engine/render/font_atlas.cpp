#include "engine/render/font_atlas.h"

#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <span>
#include <thread>
#include <iterator>
#include <utility>

#include "engine/files/read_regular_file.h"
#include "engine/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {
namespace {

// Pixels per em in the atlas. A distance field stays sharp far above the size it was baked at
// (the screens draw text up to about 4 times this on a phone), and every pixel less is less to
// download before the first screen.
constexpr float kBakedSize = 32.0f;
constexpr int kPadding = FontAtlas::kFieldPadding;
constexpr unsigned char kOnEdge = 128;  // atlas value on the outline
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;

// What the game's texts are written in: ASCII plus the punctuation and symbols the screens are
// likely to show. No accented letters: the game's texts have none, and they would nearly double
// the atlas a browser must download before the first screen.
std::vector<char32_t> bakedCodepoints() {
  std::vector<char32_t> codepoints;
  for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  for (char32_t c : {0xA0,   0xA3,   0xA9,   0xB0,   0xB7,   0xD7,   0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                     0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717})
    codepoints.push_back(c);
  return codepoints;
}

std::optional<std::vector<unsigned char>> readFile(const std::string& path) {
  constexpr std::uintmax_t kLargestFont = 64u << 20;
  const FileRead read = readRegularFile(path, kLargestFont);
  if (!read.ok()) return std::nullopt;
  return std::vector<unsigned char>(read.bytes.begin(), read.bytes.end());
}

// A glyph's metrics and, unless it is blank, its distance field.
struct BakedGlyph {
  int face = 0;
  char32_t codepoint = 0;
  Glyph glyph;
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

// The glyphs face number `face` has among `codepoints`. Only reads the face, so any number of
// these may run at once.
std::vector<BakedGlyph> bakeGlyphs(int face, const stbtt_fontinfo& info, float scale,
                                   std::span<const char32_t> codepoints) {
  const float toEm = scale / kBakedSize;
  std::vector<BakedGlyph> glyphs;
  for (char32_t cp : codepoints) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0) continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    BakedGlyph baked;
    baked.face = face;
    baked.codepoint = cp;
    baked.glyph.index = index;
    baked.glyph.advance = static_cast<float>(advance) * toEm;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
      baked.glyph.offset = {static_cast<float>(xoff) / kBakedSize, -static_cast<float>(yoff + h) / kBakedSize};
      baked.glyph.size = {static_cast<float>(w) / kBakedSize, static_cast<float>(h) / kBakedSize};
      baked.width = w;
      baked.height = h;
      baked.pixels.assign(sdf, sdf + static_cast<std::ptrdiff_t>(w) * h);
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    glyphs.push_back(std::move(baked));
  }
  return glyphs;
}

// A font file while it is read: stb_truetype reads from `data`, which must stay put.
struct SourceFace {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;  // font units to atlas pixels
};

// The kerning of every ordered pair of the face's baked glyphs that kerns at all.
std::unordered_map<std::uint32_t, float> kerningPairs(const SourceFace& source, const FontFace& face) {
  std::vector<int> indices;
  for (const auto& entry : face.glyphs) indices.push_back(entry.second.index);
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  std::unordered_map<std::uint32_t, float> pairs;
  for (int left : indices)
    for (int right : indices)
      if (const int kern = stbtt_GetGlyphKernAdvance(&source.info, left, right); kern != 0)
        pairs.emplace(kerningKey(left, right), static_cast<float>(kern) * source.scale / kBakedSize);
  return pairs;
}

}  // namespace

FontAtlas::FontAtlas(Image image, float bakedSize, std::array<FontFace, 2> faces)
    : faces_(std::move(faces)), image_(std::move(image)), bakedSize_(bakedSize) {}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser build has no threads: a run asked to start at once would be waited on for ever.
constexpr std::launch kBakePolicy = std::launch::deferred;
#else
constexpr std::launch kBakePolicy = std::launch::async | std::launch::deferred;
#endif

std::optional<FontAtlas> FontAtlas::load(const std::string& regularPath, const std::string& boldPath) {
  FontAtlas atlas;
  atlas.bakedSize_ = kBakedSize;
  const std::array<const std::string*, 2> paths{&regularPath, &boldPath};
  std::array<std::unique_ptr<SourceFace>, 2> sources;

  for (std::size_t f = 0; f < paths.size(); ++f) {
    auto data = readFile(*paths[f]);
    if (!data || data->empty()) {
      Log::error("FontAtlas: cannot read " + *paths[f]);
      return std::nullopt;
    }
    auto face = std::make_unique<SourceFace>();
    face->data = std::move(*data);
    const int start = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (start < 0 || !stbtt_InitFont(&face->info, face->data.data(), start)) {
      Log::error("FontAtlas: not a TrueType font: " + *paths[f]);
      return std::nullopt;
    }
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakedSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    const float toEm = face->scale / kBakedSize;
    atlas.faces_.at(f).metrics = {static_cast<float>(ascent) * toEm, static_cast<float>(descent) * toEm,
                                  static_cast<float>(gap) * toEm};
    sources.at(f) = std::move(face);
  }

  // Baking the distance fields is most of a window's start: each face's glyphs are baked in a
  // few runs at once (one after another where no thread can be had), then taken in order, so
  // the atlas comes out the same however the work was shared.
  const std::vector<char32_t> codepoints = bakedCodepoints();
  const std::size_t runsPerFace = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
  const std::size_t perRun = (codepoints.size() + runsPerFace - 1) / runsPerFace;
  std::vector<std::future<std::vector<BakedGlyph>>> runs;
  for (std::size_t f = 0; f < atlas.faces_.size(); ++f)
    for (std::size_t from = 0; from < codepoints.size(); from += perRun) {
      const std::span<const char32_t> part(codepoints.data() + from, std::min(perRun, codepoints.size() - from));
      runs.push_back(std::async(kBakePolicy, bakeGlyphs, int(f), std::cref(sources[f]->info), sources[f]->scale, part));
    }
  std::vector<BakedGlyph> bitmaps;  // those with pixels
  for (auto& run : runs)
    for (BakedGlyph& baked : run.get()) {
      atlas.faces_.at(std::size_t(baked.face)).glyphs.emplace(baked.codepoint, baked.glyph);
      if (!baked.pixels.empty()) bitmaps.push_back(std::move(baked));
    }

  // Shelf packing, tallest first, one blank pixel between glyphs.
  std::sort(bitmaps.begin(), bitmaps.end(), [](const BakedGlyph& a, const BakedGlyph& b) { return a.height > b.height; });
  struct Place { int x, y; };
  std::vector<Place> places;
  int x = 1, y = 1, shelf = 0;
  for (const BakedGlyph& b : bitmaps) {
    if (x + b.width + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    places.push_back({x, y});
    x += b.width + 1;
    shelf = std::max(shelf, b.height);
  }
  int height = 4;
  while (height < y + shelf + 1) height *= 2;
  atlas.image_ = Image(kAtlasWidth, height, 1);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const BakedGlyph& b = bitmaps[i];
    for (int row = 0; row < b.height; ++row)
      for (int col = 0; col < b.width; ++col)
        atlas.image_.at(places[i].x + col, places[i].y + row) = b.pixels[static_cast<std::size_t>(row * b.width + col)];
    Glyph& glyph = atlas.faces_.at(static_cast<std::size_t>(b.face)).glyphs.at(b.codepoint);
    const glm::vec2 atlasSize{static_cast<float>(kAtlasWidth), static_cast<float>(height)};
    glyph.uvMin = glm::vec2(places[i].x, places[i].y) / atlasSize;
    glyph.uvMax = glm::vec2(places[i].x + b.width, places[i].y + b.height) / atlasSize;
  }
  for (std::size_t f = 0; f < atlas.faces_.size(); ++f) {
    FontFace& face = atlas.faces_[f];
    const auto question = face.glyphs.find(U'?');
    if (question != face.glyphs.end()) face.fallback = question->second;
    face.kerning = kerningPairs(*sources[f], face);
  }
  return atlas;
}

const Glyph& FontAtlas::glyph(char32_t codepoint, bool bold) const {
  const FontFace& face = faces_.at(bold ? 1 : 0);
  const auto found = face.glyphs.find(codepoint);
  return found != face.glyphs.end() ? found->second : face.fallback;
}

float FontAtlas::kerning(const Glyph& left, const Glyph& right, bool bold) const {
  const FontFace& face = faces_.at(bold ? 1 : 0);
  const auto found = face.kerning.find(kerningKey(left.index, right.index));
  return found != face.kerning.end() ? found->second : 0.0f;
}

float FontAtlas::fieldPerAtlasPixel() const { return kDistanceScale / 255.0f; }

const FontMetrics& FontAtlas::metrics(bool bold) const { return faces_.at(bold ? 1 : 0).metrics; }

}  // namespace engine
