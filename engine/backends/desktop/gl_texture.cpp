/*
 * Turns CPU pictures into linearly filtered, edge-clamped GL textures and replaces rectangles in
 * them later; a call that uploads leaves its texture bound on the active unit.
 */
#include "engine/backends/desktop/gl_texture.h"

#include <vector>

namespace engine::gl {

Object uploadTexture(const Image& image, TextureOptions options) {
  Object texture(ObjectKind::Texture);
  std::vector<std::uint8_t> pixels = image.pixels;
  // Rounds in whole numbers: colour 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
  if (options.premultiply && image.channels == 4)
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      for (std::size_t c = 0; c < 3; ++c)
        pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * pixels[i + 3] + 127) / 255);
  glBindTexture(GL_TEXTURE_2D, texture.id());
  // Rows are packed without padding; the default alignment of 4 would misread one-channel rows
  // whose width is no multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool single = image.channels == 1;
  glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, image.width, image.height, 0, single ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

void updateTexture(const Object& texture, int x, int y, const Image& image) {
  // Pixels are written as given, so a premultiplied texture needs premultiplied input.
  if (image.channels != 4 || image.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
}

}  // namespace engine::gl
