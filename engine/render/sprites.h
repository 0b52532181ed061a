#pragma once
// Procedural sprites, by name and by index (rich text's <sprite=N>). Each is a small painting
// function; a sprite atlas rasterises a table of them once. The engine paints the generic
// icons (panels, ticks, arrows, sound and settings marks); what belongs to one game, its
// money and its goods, the game paints in its own table and hands over with the engine's.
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

inline constexpr int kSpriteSize = 128;  // pixels of a rasterised sprite's edge

// The engine's own sprites. Their indices leave room for a game's among them.
std::span<const SpriteDef> spriteTable();
std::optional<SpriteDef> findSprite(std::span<const SpriteDef> table, std::string_view name);
std::optional<SpriteDef> findSprite(std::span<const SpriteDef> table, int index);

// A square RGBA picture of the sprite, straight alpha, transparent around the shape.
Image rasteriseSprite(const SpriteDef& sprite, int size = kSpriteSize);

// The look most icons share: a soft shadow below, a dark outline `width` wide, a shaded fill.
inline const Colour kSpriteShadow = rgb(0x000000, 0.28f);
inline const Colour kSpriteInk = rgb(0x2B2F3A);
void paintOutlined(Canvas& c, const Shape& shape, const Paint& fill, Colour outline, float width = 0.035f);

}  // namespace engine
