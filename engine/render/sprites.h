#pragma once
// The procedural sprites, by name and by index (rich text's <sprite=N>; 22 is the coin).
// Each is a small painting function, so headless code can list them and the desktop
// backend can rasterise them once into its atlas.
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/canvas.h"
#include "engine/render/image.h"

namespace engine {

struct SpriteDef {
  std::string_view name;
  int index = -1;
  void (*paint)(Canvas&) = nullptr;
};

inline constexpr int kCoinSpriteIndex = 22;
inline constexpr int kSpriteSize = 128;  // pixels of a rasterised sprite's edge

std::span<const SpriteDef> spriteTable();
std::optional<SpriteDef> findSprite(std::string_view name);
std::optional<SpriteDef> findSprite(int index);

// A square RGBA picture of the sprite, straight alpha, transparent around the shape.
Image rasteriseSprite(const SpriteDef& sprite, int size = kSpriteSize);

}  // namespace engine
