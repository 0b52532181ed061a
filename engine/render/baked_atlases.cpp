/*
 * Stores the sprite atlas and the glyph atlas as two binary files and reads them back, so that a
 * start need not paint them. Writer appends raw values and Reader takes them in the same order;
 * nothing in the files names a field, so each writing function and its reading counterpart must
 * change together, along with kVersion. Reader remembers its first failure, which lets the
 * decoders read straight through and ask ok() before they build an atlas. loadUiAtlases() tries
 * the baked pair first and falls back to painting.
 */
#include "engine/render/baked_atlases.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/files/read_regular_file.h"
#include "engine/files/replace_file.h"
#include "engine/log.h"

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "the baked files hold the numbers as they are in memory");

constexpr std::string_view kMagic = "ATLAS";
constexpr std::uint32_t kVersion = 2;  // 2: the glyph picture as row differences
constexpr std::uintmax_t kLargestFile = 64u << 20;
constexpr int kLargestSide = 8192;

class Writer {
 public:
  // Copies the value as it lies in memory, so the layout of each type passed here, FontMetrics and
  // AtlasRegion included, is part of the file format.
  template <class T>
  void put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  // A 32-bit length, then the characters without a terminator. The magic takes 4 + 5 = 9 bytes, so
  // what follows it is not aligned; Reader copies values out with memcpy for that reason.
  void putText(std::string_view text) {
    put(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
  }
  // No byte count is written for the pixels: the reader derives it from the three dimensions.
  void putImage(const Image& image) {
    put(static_cast<std::uint32_t>(image.width));
    put(static_cast<std::uint32_t>(image.height));
    put(static_cast<std::uint32_t>(image.channels));
    bytes_.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Every read checks what is left; the first that cannot be met spoils the whole reading.
class Reader {
 public:
  // Only a view is held, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Gives a zeroed value once anything has failed, so callers may keep reading and check ok()
  // later.
  template <class T>
  T get() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    if (const char* at = take(sizeof(T))) std::memcpy(&value, at, sizeof(T));
    return value;
  }
  std::string text() {
    const auto size = get<std::uint32_t>();
    const char* at = take(size);
    return at ? std::string(at, size) : std::string();
  }
  Image image() {
    const auto width = get<std::uint32_t>(), height = get<std::uint32_t>(), channels = get<std::uint32_t>();
    // Compared while still unsigned, so the casts to int below cannot turn negative. After an
    // earlier failure all three are 0 and end up here too, but fail() keeps the first reason.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || (channels != 1 && channels != 4))
      return fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(channels)),
             Image();
    Image picture{static_cast<int>(width), static_cast<int>(height), static_cast<int>(channels)};
    if (const char* at = take(picture.pixels.size())) std::memcpy(picture.pixels.data(), at, picture.pixels.size());
    return picture;
  }
  // A count of records of at least `least` bytes each, no more than the bytes left could hold.
  std::uint32_t count(std::size_t least) {
    const auto n = get<std::uint32_t>();
    // Dividing avoids the overflow that n * least could meet. With 20 bytes left and records of at
    // least 8, a count of 2 passes and 3 fails. The 0 returned on failure keeps callers from
    // allocating or looping for a false count.
    if (ok() && n > (bytes_.size() - at_) / least) return fail("a count of " + std::to_string(n) + " past the end"), 0;
    return n;
  }
  void fail(std::string why) {
    // The first problem is the cause; later ones merely follow from it.
    if (problem_.empty()) problem_ = std::move(why);
  }
  bool ok() const { return problem_.empty(); }
  bool atEnd() const { return at_ == bytes_.size(); }
  const std::string& problem() const { return problem_; }

 private:
  const char* take(std::size_t size) {
    if (!ok()) return nullptr;
    // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + size might. A
    // failed take leaves at_ where it was.
    if (bytes_.size() - at_ < size) return fail("cut short"), nullptr;
    const char* at = bytes_.data() + at_;
    at_ += size;
    return at;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  std::string problem_;
};

// The numbers are stored in the files, so changing one makes existing files of that kind
// unreadable.
enum class Kind : std::uint32_t { Sprites = 1, Glyphs = 2 };

// A distance field changes little from one row to the next: stored as each row's difference
// from the row above (modulo 256), it packs a sixth smaller for the download.
Image toRowDifferences(Image image) {
  const auto row = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  // Runs from the last byte back, so that the row above still holds its original values when it is
  // subtracted. A column of 10, 13, 9 becomes 10, 3, 252; the first row stays as it is.
  for (std::size_t i = image.pixels.size(); i-- > row;)
    image.pixels[i] = static_cast<std::uint8_t>(image.pixels[i] - image.pixels[i - row]);
  return image;
}

Image fromRowDifferences(Image image) {
  const auto row = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  // Runs forward, the opposite way, because each row needs the one above already restored: 10, 3,
  // 252 gives 10, then 13, then 265 modulo 256, which is 9.
  for (std::size_t i = row; i < image.pixels.size(); ++i)
    image.pixels[i] = static_cast<std::uint8_t>(image.pixels[i] + image.pixels[i - row]);
  return image;
}

void putHeader(Writer& out, Kind kind) {
  out.putText(kMagic);
  out.put(kVersion);
  out.put(kind);
}

void checkHeader(Reader& in, Kind kind) {
  if (in.text() != kMagic) return in.fail("not a baked atlas");
  // Checked before anything that depends on the layout, so a file of another version is refused
  // rather than misread.
  if (const auto version = in.get<std::uint32_t>(); version != kVersion)
    return in.fail("version " + std::to_string(version) + ", this game reads version " + std::to_string(kVersion));
  if (in.get<Kind>() != kind) in.fail("an atlas of another kind");
}

void putGlyph(Writer& out, const Glyph& g) {
  for (const glm::vec2& v : {g.offset, g.size, g.uvMin, g.uvMax}) out.put(v);
  out.put(g.advance);
  out.put(static_cast<std::int32_t>(g.index));
}

Glyph getGlyph(Reader& in) {
  Glyph g;
  for (glm::vec2* v : {&g.offset, &g.size, &g.uvMin, &g.uvMax}) *v = in.get<glm::vec2>();
  g.advance = in.get<float>();
  g.index = in.get<std::int32_t>();
  return g;
}
// What putGlyph() writes: 32 + 4 + 4 = 40 bytes. It feeds the least record size given to count();
// a value above the real size could refuse a good file.
constexpr std::size_t kGlyphBytes = 4 * sizeof(glm::vec2) + sizeof(float) + sizeof(std::int32_t);

std::string spriteBytes(const SpriteAtlas& atlas) {
  Writer out;
  putHeader(out, Kind::Sprites);
  out.putImage(atlas.image());
  out.put(static_cast<std::uint32_t>(atlas.spriteSize()));
  out.put(static_cast<std::uint32_t>(atlas.entries().size()));
  for (const SpriteEntry& entry : atlas.entries()) {
    out.putText(entry.name);
    out.put(static_cast<std::int32_t>(entry.index));
    out.put(entry.region);
  }
  return out.bytes();
}

std::optional<SpriteAtlas> spritesFrom(Reader& in) {
  checkHeader(in, Kind::Sprites);
  Image image = in.image();
  if (in.ok() && image.channels != 4) in.fail("a sprite picture needs four channels");
  const auto spriteSize = in.get<std::uint32_t>();
  if (in.ok() && (spriteSize == 0 || spriteSize > std::uint32_t(image.width))) in.fail("sprites of " + std::to_string(spriteSize) + " pixels");
  // The smallest entry has an empty name, leaving just its length, the index and the region.
  // count() has checked the number before the vector allocates.
  std::vector<SpriteEntry> entries(in.count(sizeof(std::uint32_t) + sizeof(std::int32_t) + sizeof(AtlasRegion)));
  for (SpriteEntry& entry : entries) {
    entry.name = in.text();
    entry.index = in.get<std::int32_t>();
    entry.region = in.get<AtlasRegion>();
  }
  // Until here a failed read has only left zeros in the locals; no atlas is built from them.
  if (!in.ok()) return std::nullopt;
  return SpriteAtlas(std::move(image), std::move(entries), static_cast<int>(spriteSize));
}

std::string glyphBytes(const FontAtlas& atlas) {
  Writer out;
  putHeader(out, Kind::Glyphs);
  out.putImage(toRowDifferences(atlas.image()));
  out.put(atlas.bakedSize());
  // Regular first, then bold; glyphsFrom() fills its two faces in the same order.
  for (bool bold : {false, true}) {
    const FontFace& face = atlas.face(bold);
    out.put(face.metrics);
    putGlyph(out, face.fallback);
    out.put(static_cast<std::uint32_t>(face.glyphs.size()));
    for (const auto& [codepoint, glyph] : face.glyphs) {
      out.put(static_cast<std::uint32_t>(codepoint));
      putGlyph(out, glyph);
    }
    out.put(static_cast<std::uint32_t>(face.kerning.size()));
    for (const auto& [key, ems] : face.kerning) {
      out.put(key);
      out.put(ems);
    }
  }
  return out.bytes();
}

std::optional<FontAtlas> glyphsFrom(Reader& in) {
  checkHeader(in, Kind::Glyphs);
  Image image = fromRowDifferences(in.image());
  if (in.ok() && image.channels != 1) in.fail("a glyph picture has one channel");
  const auto bakedSize = in.get<float>();
  // Written as a negation so that NaN is refused too; bakedSize <= 0 would let it through.
  if (in.ok() && !(bakedSize > 0.0f)) in.fail("no size the glyphs were baked at");
  std::array<FontFace, 2> faces;
  for (FontFace& face : faces) {
    face.metrics = in.get<FontMetrics>();
    face.fallback = getGlyph(in);
    for (std::uint32_t n = in.count(sizeof(std::uint32_t) + kGlyphBytes); n > 0; --n) {
      // Read in a statement of its own: the order in which function arguments are evaluated is
      // unspecified, so two reads inside emplace() could swap the codepoint and the glyph. The
      // kerning key below is read first for the same reason.
      const auto codepoint = static_cast<char32_t>(in.get<std::uint32_t>());
      face.glyphs.emplace(codepoint, getGlyph(in));
    }
    for (std::uint32_t n = in.count(sizeof(std::uint32_t) + sizeof(float)); n > 0; --n) {
      const auto key = in.get<std::uint32_t>();
      face.kerning.emplace(key, in.get<float>());
    }
  }
  if (!in.ok()) return std::nullopt;
  return FontAtlas(std::move(image), bakedSize, std::move(faces));
}

bool writeOne(const std::filesystem::path& file, const std::string& bytes) {
  const FileReplacement written = replaceFile(file, bytes, 0644);
  if (written.ok()) return true;
  Log::error("Baked atlases: " + std::string(written.step) + " " + file.string() + ": " +
             std::generic_category().message(written.error));
  return false;
}

template <class Atlas, class Decode>
std::optional<Atlas> readOne(const std::filesystem::path& file, Decode decode, std::string& whyNot) {
  const FileRead read = readRegularFile(file, kLargestFile);
  if (!read.ok()) {
    whyNot = "cannot read " + file.string() + ": " + read.problem;
    return std::nullopt;
  }
  Reader in(read.bytes);
  std::optional<Atlas> atlas = decode(in);
  // The decoder stops after its last table and does not look further, so surplus bytes are caught
  // here. That can happen after an atlas was built, hence the second look at ok() before it is
  // returned.
  if (in.ok() && !in.atEnd()) in.fail("bytes left after the tables");
  if (!in.ok()) {
    whyNot = file.string() + " is refused: " + in.problem();
    return std::nullopt;
  }
  return atlas;
}

}  // namespace

std::optional<UiAtlases> bakeUiAtlases(std::span<const SpriteDef> sprites, int pictureCells) {
#if defined(ENGINE_ATLASES_SHIPPED_ONLY)
  // A program that ships its atlases baked (a page: no fonts on its disk to bake from) leaves
  // the painters and the font rasteriser out of its download.
  (void)sprites;
  (void)pictureCells;
  Log::error("Baked atlases: this program only reads the ones its content ships");
  return std::nullopt;
#else
  std::optional<FontAtlas> font = FontAtlas::load();
  // Without a font there is no pair to return, so the sprites are not painted either.
  if (!font) return std::nullopt;
  return UiAtlases{std::move(*font), SpriteAtlas(sprites, kSpriteSize, pictureCells)};
#endif
}

bool writeBakedAtlases(const UiAtlases& atlases, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::error("Baked atlases: cannot make " + folder.string() + ": " + error.message());
    return false;
  }
  // The glyph file is attempted only once the sprite file is written; true means both are.
  return writeOne(folder / kSpriteAtlasFile, spriteBytes(atlases.sprites)) &&
         writeOne(folder / kGlyphAtlasFile, glyphBytes(atlases.font));
}

// Both atlases or none: one refused file refuses the pair, and whyNot then describes the first
// that failed.
std::optional<UiAtlases> readBakedAtlases(const std::filesystem::path& folder, std::string& whyNot) {
  std::optional<SpriteAtlas> sprites = readOne<SpriteAtlas>(folder / kSpriteAtlasFile, spritesFrom, whyNot);
  if (!sprites) return std::nullopt;
  std::optional<FontAtlas> font = readOne<FontAtlas>(folder / kGlyphAtlasFile, glyphsFrom, whyNot);
  if (!font) return std::nullopt;
  return UiAtlases{std::move(*font), std::move(*sprites)};
}

std::optional<UiAtlases> readBakedAtlases(const std::filesystem::path& folder) {
  std::string whyNot;
  std::optional<UiAtlases> read = readBakedAtlases(folder, whyNot);
  if (!read) Log::warning("Baked atlases: " + whyNot);
  return read;
}

std::optional<UiAtlases> loadUiAtlases(const std::optional<std::filesystem::path>& contentDir,
                                       std::span<const SpriteDef> sprites) {
  // Without a content folder nothing is looked for on disk, and painting is the only way left.
  return contentDir ? paintedUnlessBaked(readBakedAtlases(*contentDir / kBakedFolder), sprites)
                    : paintedUnlessBaked(std::nullopt, sprites);
}

std::optional<UiAtlases> paintedUnlessBaked(std::optional<UiAtlases> baked, std::span<const SpriteDef> sprites) {
  // A baked pair is returned without being compared with `sprites`, so a changed sprite list shows
  // only after baking again.
  if (baked) return baked;
  Log::warning("Baked atlases: none in the content folder; painting the sprites and the glyphs now, which slows the start");
  // With ENGINE_ATLASES_SHIPPED_ONLY defined this gives nullopt, so callers must be ready for no
  // atlases at all.
  return bakeUiAtlases(sprites);
}

}  // namespace engine
