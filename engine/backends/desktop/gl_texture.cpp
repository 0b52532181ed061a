#include "engine/backends/desktop/gl_texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/mipmaps.h"

namespace engine::gl {

namespace {

Image premultiplied(const Image& image) {
  Image out = image;
  if (image.channels == 4)
    for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4)
      for (std::size_t c = 0; c < 3; ++c)
        out.pixels[i + c] = static_cast<std::uint8_t>((out.pixels[i + c] * out.pixels[i + 3] + 127) / 255);
  return out;
}

void upload(int level, const Image& image) {
  const bool single = image.channels == 1;
  glTexImage2D(GL_TEXTURE_2D, level, single ? GL_R8 : GL_RGBA8, image.width, image.height, 0, single ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, image.pixels.empty() ? nullptr : image.pixels.data());
}

// Of the bound texture: filtered, from its smaller levels too when it has them, and clamped.
void setSampling(bool mipmaps) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

struct TexelLayout {
  GLenum internal, format, type;
  std::size_t bytes;  // a pixel's
};

TexelLayout layoutOf(Texels texels) {
  if (texels == Texels::Rgb565) return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

// An RGBA picture in the texels' own bytes: as it is, or its red, green and blue in 5, 6 and 5 bits.
std::vector<std::uint8_t> texelBytes(const Image& image, Texels texels) {
  if (texels == Texels::Rgba8) return image.pixels;
  std::vector<std::uint8_t> out(image.pixels.size() / 2);
  const auto bits = [](std::uint8_t v, unsigned top) { return (unsigned(v) * top + 127) / 255; };
  for (std::size_t i = 0, o = 0; i + 3 < image.pixels.size(); i += 4, o += 2) {
    const auto packed = static_cast<std::uint16_t>((bits(image.pixels[i], 31) << 11) | (bits(image.pixels[i + 1], 63) << 5) |
                                                   bits(image.pixels[i + 2], 31));
    std::memcpy(&out[o], &packed, sizeof packed);
  }
  return out;
}

}  // namespace

TextureLevels textureLevels(const Image& image, TextureOptions options) {
  TextureLevels made;
  made.levels.push_back(options.premultiply ? premultiplied(image) : image);
  if (options.mipmaps)
    for (Image& level : smallerLevels(made.levels.front())) made.levels.push_back(std::move(level));
  return made;
}

Object uploadTexture(const TextureLevels& levels, TextureOptions options) {
  Object texture(ObjectKind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t i = 0; i < levels.levels.size(); ++i) upload(static_cast<int>(i), levels.levels[i]);
  setSampling(options.mipmaps);
  return texture;
}

Object uploadTexture(const Image& image, TextureOptions options) {
  return uploadTexture(textureLevels(image, options), options);
}

Object blankTexture(int width, int height, Texels texels) {
  const TexelLayout layout = layoutOf(texels);
  Object texture(ObjectKind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.internal), width, height, 0, layout.format, layout.type, nullptr);
  // Cleared a band at a time: a new texture's pixels are not defined, and the whole picture of
  // nothing would cost its size in memory once more.
  constexpr int kBandRows = 64;
  const std::vector<std::uint8_t> band(std::size_t(std::max(width, 0)) * kBandRows * layout.bytes, 0);
  for (int y = 0; y < height; y += kBandRows)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(kBandRows, height - y), layout.format, layout.type, band.data());
  setSampling(false);
  return texture;
}

void updateTexture(const Object& texture, int x, int y, const Image& image, Texels texels) {
  if (image.channels != 4 || image.empty()) return;
  const TexelLayout layout = layoutOf(texels);
  const std::vector<std::uint8_t> bytes = texelBytes(image, texels);
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, layout.format, layout.type, bytes.data());
}

void refreshTexture(const Object& texture, const Image& image, PixelBox changed, TextureOptions options) {
  if (image.channels != 4 || image.empty()) return;
  changed.from = glm::clamp(changed.from, glm::ivec2(0), glm::ivec2(image.width, image.height));
  changed.to = glm::clamp(changed.to, changed.from, glm::ivec2(image.width, image.height));
  const glm::ivec2 size = changed.to - changed.from;
  if (size.x <= 0 || size.y <= 0) return;
  // Levels are redone as far down as the change still covers a pixel; from blocks of that many
  // pixels, so that each smaller level of the part is the same as the whole picture's there.
  int deepest = 0;
  if (options.mipmaps)
    while ((std::min(size.x, size.y) >> (deepest + 1)) > 0) ++deepest;
  const int block = 1 << deepest;
  const glm::ivec2 from = changed.from / block * block;
  const glm::ivec2 to = glm::min((changed.to + block - 1) / block * block, glm::ivec2(image.width, image.height));
  Image part(to.x - from.x, to.y - from.y, 4);
  for (int y = 0; y < part.height; ++y)
    std::copy_n(&image.pixels[(std::size_t(from.y + y) * std::size_t(image.width) + std::size_t(from.x)) * 4],
                std::size_t(part.width) * 4, &part.pixels[std::size_t(y) * std::size_t(part.width) * 4]);
  if (options.premultiply) part = premultiplied(part);
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, from.x, from.y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, part.pixels.data());
  std::vector<Image> levels = smallerLevels(part);
  for (int level = 1; level <= deepest && std::size_t(level) <= levels.size(); ++level) {
    const Image& down = levels[std::size_t(level - 1)];
    // The part's last row or column may fold differently from the whole's: never past the level's edge.
    const glm::ivec2 at = from >> level;
    const glm::ivec2 room = glm::max(glm::ivec2(image.width, image.height) >> level, glm::ivec2(1)) - at;
    const glm::ivec2 shown = glm::min(glm::ivec2(down.width, down.height), room);
    if (shown.x <= 0 || shown.y <= 0) break;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, down.width);
    glTexSubImage2D(GL_TEXTURE_2D, level, at.x, at.y, shown.x, shown.y, GL_RGBA, GL_UNSIGNED_BYTE, down.pixels.data());
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace engine::gl
