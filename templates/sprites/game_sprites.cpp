/*
 * Draws the store's icons as layered shapes and joins them to the engine's sprites in one table,
 * from which the atlases are then loaded. Each painter works in a unit square with y growing
 * downwards and lays its shapes from back to front, so the order of its calls decides what covers
 * what.
 */
#include "templates/sprites/game_sprites.h"

#include <vector>

#include "engine/content_dir.h"

namespace {

using namespace engine;
using namespace engine::shapes;
using V = glm::vec2;

void paintCoin(Canvas& c) {
  const V centre{0.5f, 0.5f};
  c.shadow(circle(centre, 0.45f), {0.0f, 0.025f}, 0.025f, kSpriteShadow);
  c.fill(circle(centre, 0.46f), verticalGradient(rgb(0xE8A317), rgb(0xB86E06)));
  c.fill(circle(centre, 0.39f), radialGradient({0.42f, 0.38f}, 0.5f, rgb(0xFFE98A), rgb(0xF4B41A)));
  c.stroke(circle(centre, 0.33f), 0.02f, rgb(0xD99412));
  const Shape mark = star({0.5f, 0.52f}, 0.2f, 0.09f, 5);
  // The star grown by 0.012 goes first, so that a dark rim stays visible around the lighter star.
  c.fill(grow(mark, 0.012f), rgb(0xC98410));
  c.fill(mark, verticalGradient(rgb(0xFFF6C8), rgb(0xFFD24A), 0.3f, 0.72f));
  c.fill(intersect(circle(centre, 0.39f), circle({0.36f, 0.3f}, 0.12f)), rgb(0xFFFFFF, 0.35f));
}

void paintCart(Canvas& c) {
  const Colour body = rgb(0x2F6FDB);
  const Shape basket = polygon(std::vector<V>{{0.2f, 0.26f}, {0.9f, 0.26f}, {0.8f, 0.62f}, {0.3f, 0.62f}});
  c.shadow(basket, {0.0f, 0.025f}, 0.025f, kSpriteShadow);
  c.fill(basket, verticalGradient(rgb(0x8FC1FF), rgb(0x4F8EF0), 0.26f, 0.62f));
  for (float x : {0.38f, 0.55f, 0.72f}) c.fill(capsule({x, 0.3f}, {x - 0.03f, 0.58f}, 0.012f), rgb(0xFFFFFF, 0.6f));
  // Halfway down the basket, at y 0.44, the slanted sides stand at x 0.25 and 0.85, so the rail
  // runs from edge to edge and the outline stroked next covers its ends.
  c.fill(capsule({0.25f, 0.44f}, {0.85f, 0.44f}, 0.012f), rgb(0xFFFFFF, 0.6f));
  c.stroke(basket, 0.05f, body);
  c.fill(polyline(std::vector<V>{{0.05f, 0.16f}, {0.16f, 0.16f}, {0.3f, 0.72f}, {0.82f, 0.72f}}, 0.035f), body);
  for (float x : {0.36f, 0.74f}) {
    c.fill(circle({x, 0.84f}, 0.075f), kSpriteInk);
    c.fill(circle({x, 0.84f}, 0.03f), rgb(0xB8C2D1));
  }
}

void paintShop(Canvas& c) {
  // The box cuts away the bottom of the ring, leaving an arch that joins the bag's top.
  const Shape handle = subtract(ring({0.5f, 0.34f}, 0.14f, 0.05f), box({0.5f, 0.5f}, {0.3f, 0.12f}));
  const Shape bag = polygon(std::vector<V>{{0.2f, 0.36f}, {0.8f, 0.36f}, {0.86f, 0.88f}, {0.14f, 0.88f}});
  paintOutlined(c, unite(grow(bag, 0.03f), handle), verticalGradient(rgb(0xFF8FB1), rgb(0xE0467A), 0.3f, 0.9f), rgb(0x7D1538), 0.03f);
}

// Indices are stable: rich text refers to sprites by them.
constexpr SpriteDef kStoreSprites[] = {
    {"cart", 7, paintCart},
    {"shop", 18, paintShop},
    {"coin", kCoinSprite, paintCoin},
};

}  // namespace

// Built once, on the first call; being static, the table outlives every span returned here.
std::span<const SpriteDef> gameSprites() {
  static const std::vector<SpriteDef> all = [] {
    std::vector<SpriteDef> table(spriteTable().begin(), spriteTable().end());
    table.insert(table.end(), std::begin(kStoreSprites), std::end(kStoreSprites));
    return table;
  }();
  return all;
}

std::optional<engine::UiAtlases> gameAtlases() { return engine::loadUiAtlases(engine::defaultContentDir(), gameSprites()); }
