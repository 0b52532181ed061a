#pragma once
// The store's own sprites (the coin, the cart, the shopping bag) and, with them, every sprite
// the screens show: the engine's generic icons followed by these. The atlas of them is baked
// at build time (tools/bake_atlases) and read by the renderer at start.
#include <optional>
#include <span>

#include "engine/render/baked_atlases.h"
#include "engine/render/sprites.h"

// Rich text names the coin by this index: "<sprite=22>".
inline constexpr int kCoinSprite = 22;

// The engine's sprites and the store's, in one table.
std::span<const engine::SpriteDef> gameSprites();

// The atlases of these sprites and the glyphs, baked into the content folder the program finds
// (or painted now, more slowly, when it holds none): for programs that make their own renderer.
std::optional<engine::UiAtlases> gameAtlases();
