#pragma once
// Uploading CPU pictures as textures.
#include "engine/backends/desktop/gl_objects.h"
#include "engine/render/image.h"

namespace engine::gl {

struct TextureOptions {
  bool premultiply = false;  // RGBA pictures with straight alpha become premultiplied, so filtering has no dark fringes
  bool mipmaps = false;
};

// One-channel pictures become GL_R8, four-channel ones GL_RGBA8; rows top first map to v = 0.
Object uploadTexture(const Image& image, TextureOptions options);

// Replaces a rectangle of an RGBA8 texture.
void updateTexture(const Object& texture, int x, int y, const Image& image);

}  // namespace engine::gl
