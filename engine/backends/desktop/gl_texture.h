#pragma once
// Uploading CPU pictures as textures.
#include <vector>

#include "engine/backends/desktop/gl_objects.h"
#include "engine/render/changed_area.h"
#include "engine/render/image.h"

namespace engine::gl {

struct TextureOptions {
  bool premultiply = false;  // RGBA pictures with straight alpha become premultiplied, so filtering has no dark fringes
  bool mipmaps = false;
};

// A picture as its texture takes it: premultiplied and with its smaller levels where `options`
// ask. The CPU's part of an upload, safe on any thread.
struct TextureLevels {
  std::vector<Image> levels;  // the picture, then each smaller level
};
TextureLevels textureLevels(const Image& image, TextureOptions options);

// One-channel pictures become GL_R8, four-channel ones GL_RGBA8; rows top first map to v = 0.
Object uploadTexture(const TextureLevels& levels, TextureOptions options);
Object uploadTexture(const Image& image, TextureOptions options);

// How a texture made from RGBA pictures keeps its pixels: as they are, or their red, green and
// blue in 5, 6 and 5 bits with no alpha, half the memory, for masks that need no finer steps.
enum class Texels { Rgba8, Rgb565 };

// A texture of zeros, filtered linearly and without smaller levels.
Object blankTexture(int width, int height, Texels texels = Texels::Rgba8);

// Replaces a rectangle of a texture's top level with an RGBA picture.
void updateTexture(const Object& texture, int x, int y, const Image& image, Texels texels = Texels::Rgba8);

// The texture made from `image` with `options`, after `image` changed inside `changed`: that part
// is uploaded again, with its smaller levels down to where it is a pixel wide.
void refreshTexture(const Object& texture, const Image& image, PixelBox changed, TextureOptions options);

}  // namespace engine::gl
