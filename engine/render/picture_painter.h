#pragma once
// Pictures the game paints on the CPU and shows by sprite name beside the procedural sprites
// (a product's portrait, say). The renderer asks for a name the first time a UI image shows it
// and keeps the picture; an empty picture means the name is not one of the game's.
#include <functional>
#include <string_view>

#include "engine/render/font_atlas.h"
#include "engine/render/image.h"

namespace engine {

// A size × size RGBA picture, straight alpha, for `name`; empty when the name is unknown.
using PicturePainter = std::function<Image(std::string_view name, int size, const FontAtlas& font)>;

}  // namespace engine
