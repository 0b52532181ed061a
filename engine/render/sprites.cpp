/*
 * Paints the engine's icons from simple shapes and lists them in a table that can be searched by
 * name or index. Each painter works in a unit square with y growing downwards, so the same numbers
 * serve any pixel size. Later fills cover earlier ones, which makes the order of calls inside a
 * painter part of the picture. Most icons go through paintOutlined for a shared look, and
 * rasteriseSprite runs one painter on a fresh canvas. White icons leave room for a widget's colour
 * to tint them.
 */
#include "engine/render/sprites.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine {
namespace {

using V = glm::vec2;
using namespace shapes;

Shape poly(std::initializer_list<V> points) { return polygon(std::vector<V>(points)); }
Shape line(std::initializer_list<V> points, float radius) { return polyline(std::vector<V>(points), radius); }

void paintCircle(Canvas& c) { c.fill(circle({0.5f, 0.5f}, 0.48f), rgb(0xFFFFFF)); }

void paintRoundedPanel(Canvas& c) {
  // Boxes take a centre and half sizes, so this one spans 0.04 to 0.96 and leaves a thin clear
  // margin.
  const Shape panel = box({0.5f, 0.5f}, {0.46f, 0.46f}, 0.14f);
  c.fill(panel, rgb(0xFFFFFF));
  // The rim's box is 0.02 smaller on each side than the panel, with a radius smaller by the same
  // amount, so the line runs parallel to the edge and inside it.
  c.stroke(box({0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f), 0.012f, rgb(0xD9DEE7));
}


void paintTick(Canvas& c) {
  const Shape tick = line({{0.2f, 0.52f}, {0.41f, 0.73f}, {0.82f, 0.28f}}, 0.085f);
  // The gradient's two heights roughly match the top and bottom of the shape, so the whole colour
  // range shows within it.
  paintOutlined(c, tick, verticalGradient(rgb(0x7BF06B), rgb(0x21B33B), 0.25f, 0.8f), rgb(0x0E6B25), 0.04f);
}

void paintCross(Canvas& c) {
  const Shape cross = unite(capsule({0.24f, 0.24f}, {0.76f, 0.76f}, 0.085f), capsule({0.76f, 0.24f}, {0.24f, 0.76f}, 0.085f));
  paintOutlined(c, cross, verticalGradient(rgb(0xFF7A6B), rgb(0xE0262B), 0.2f, 0.8f), rgb(0x8A1014), 0.04f);
}

void paintLock(Canvas& c) {
  // The legs stand at 0.5 plus and minus the ring's radius of 0.17, and their half width is half
  // the ring's thickness, so arch and legs join smoothly. The subtracted box cuts everything from
  // y 0.52 down.
  const Shape shackle = subtract(unite(ring({0.5f, 0.36f}, 0.17f, 0.075f),
                                       unite(box({0.33f, 0.45f}, {0.0375f, 0.09f}), box({0.67f, 0.45f}, {0.0375f, 0.09f}))),
                                 box({0.5f, 0.6f}, {0.3f, 0.08f}));
  paintOutlined(c, shackle, verticalGradient(rgb(0xD5DBE4), rgb(0x8E98A8)), kSpriteInk, 0.03f);
  // Painted after the shackle, and starting at y 0.43, the body hides the shackle's cut ends and
  // what is left of the ring's lower arc.
  const Shape body = box({0.5f, 0.66f}, {0.29f, 0.23f}, 0.07f);
  paintOutlined(c, body, verticalGradient(rgb(0xFFD75E), rgb(0xE59A12), 0.43f, 0.89f), rgb(0x7A4A05), 0.03f);
  c.fill(unite(circle({0.5f, 0.62f}, 0.065f), poly({{0.47f, 0.64f}, {0.53f, 0.64f}, {0.55f, 0.78f}, {0.45f, 0.78f}})), rgb(0x5A3604));
}

void paintStar(Canvas& c) {
  const Shape shape = grow(star({0.5f, 0.54f}, 0.4f, 0.18f, 5), 0.03f);
  paintOutlined(c, shape, verticalGradient(rgb(0xFFF07A), rgb(0xF7A600), 0.1f, 0.9f), rgb(0xB56A00), 0.035f);
  // The highlight is clipped to the star, so it cannot spill over the outline.
  c.fill(intersect(shape, circle({0.42f, 0.4f}, 0.09f)), rgb(0xFFFFFF, 0.45f));
}

void paintHand(Canvas& c) {
  // One long capsule is the pointing finger, the box is the palm, two short capsules are folded
  // fingers and the slanted one is the thumb. They are united first so that no outline runs
  // between them.
  const Shape hand = unite(unite(capsule({0.43f, 0.14f}, {0.43f, 0.56f}, 0.072f), box({0.53f, 0.66f}, {0.18f, 0.16f}, 0.1f)),
                           unite(unite(capsule({0.56f, 0.5f}, {0.56f, 0.6f}, 0.062f), capsule({0.67f, 0.53f}, {0.67f, 0.63f}, 0.058f)),
                                 capsule({0.33f, 0.66f}, {0.24f, 0.52f}, 0.06f)));
  paintOutlined(c, hand, verticalGradient(rgb(0xFFFFFF), rgb(0xDCE3EE), 0.1f, 0.85f), kSpriteInk, 0.035f);
  // A separate shape painted last, so the cuff gets its own outline across the wrist.
  const Shape cuff = box({0.54f, 0.88f}, {0.17f, 0.06f}, 0.03f);
  paintOutlined(c, cuff, solid(rgb(0x3D8BFF)), kSpriteInk, 0.03f);
}


void paintBox(Canvas& c) {
  const Shape front = box({0.5f, 0.64f}, {0.36f, 0.26f}, 0.02f);
  // Both flaps meet at (0.5, 0.38), which is on the top edge of the front face (0.64 - 0.26).
  const Shape flaps = unite(poly({{0.14f, 0.38f}, {0.04f, 0.2f}, {0.42f, 0.2f}, {0.5f, 0.38f}}),
                            poly({{0.5f, 0.38f}, {0.58f, 0.2f}, {0.96f, 0.2f}, {0.86f, 0.38f}}));
  // One shadow for the united shape goes down first. Using paintOutlined for each part would drop
  // the front's shadow onto the flaps.
  c.shadow(unite(front, flaps), {0.0f, 0.025f}, 0.025f, kSpriteShadow);
  c.fill(grow(flaps, 0.02f), rgb(0x7A4E23));
  c.fill(flaps, verticalGradient(rgb(0xE2B47A), rgb(0xC98F4E), 0.2f, 0.38f));
  c.fill(grow(front, 0.02f), rgb(0x7A4E23));
  c.fill(front, verticalGradient(rgb(0xD9A262), rgb(0xB97A3A), 0.38f, 0.9f));
  // The tape strip begins at y 0.38, the front's top edge, and runs halfway down the face.
  c.fill(box({0.5f, 0.52f}, {0.07f, 0.14f}), rgb(0xF1DDB4, 0.9f));
}

void paintGear(Canvas& c) {
  std::vector<V> points;
  const int teeth = 8;
  // Four points make one tooth: two on the outer radius, then two on the inner one. With 32 points
  // the step is 11.25 degrees, and the half step puts the first tooth's corners at about 5.6 and
  // 16.9 degrees.
  for (int i = 0; i < teeth * 4; ++i) {
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(teeth * 4);
    const float r = (i % 4 < 2) ? 0.44f : 0.33f;
    points.push_back(V{0.5f, 0.5f} + r * V{std::cos(angle), std::sin(angle)});
  }
  const Shape gear = subtract(grow(polygon(points), 0.01f), circle({0.5f, 0.5f}, 0.13f));
  paintOutlined(c, gear, verticalGradient(rgb(0xAEB8C8), rgb(0x6B788C)), kSpriteInk, 0.03f);
}

void paintPause(Canvas& c) {
  const Shape bars = unite(box({0.36f, 0.5f}, {0.08f, 0.3f}, 0.05f), box({0.64f, 0.5f}, {0.08f, 0.3f}, 0.05f));
  paintOutlined(c, bars, solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}

void paintPlay(Canvas& c) {
  paintOutlined(c, grow(poly({{0.32f, 0.22f}, {0.8f, 0.5f}, {0.32f, 0.78f}}), 0.04f), solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}

void paintHome(Canvas& c) {
  // The door reaches y 0.88 while the walls end at 0.86, so the cut goes through the floor line
  // and leaves an open doorway.
  const Shape house = subtract(unite(grow(poly({{0.5f, 0.14f}, {0.88f, 0.48f}, {0.12f, 0.48f}}), 0.02f),
                                     box({0.5f, 0.64f}, {0.26f, 0.22f}, 0.03f)),
                               box({0.5f, 0.76f}, {0.08f, 0.12f}, 0.03f));
  paintOutlined(c, house, solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}

// Shared by the sound and sound-off icons, so the speaker stays in the same place when one
// replaces the other.
Shape speaker() { return grow(poly({{0.14f, 0.4f}, {0.3f, 0.4f}, {0.5f, 0.22f}, {0.5f, 0.78f}, {0.3f, 0.6f}, {0.14f, 0.6f}}), 0.02f); }

void paintSound(Canvas& c) {
  // Two rings around one centre are cut by a wedge opening to the right. What remains are arcs
  // crossing the middle line near x 0.66 and 0.81, clear of the speaker.
  const Shape waves = intersect(unite(ring({0.5f, 0.5f}, 0.16f, 0.055f), ring({0.5f, 0.5f}, 0.31f, 0.055f)),
                                poly({{0.58f, 0.5f}, {1.0f, 0.1f}, {1.0f, 0.9f}}));
  paintOutlined(c, unite(speaker(), waves), solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}

void paintSoundOff(Canvas& c) {
  const Shape cross = unite(capsule({0.62f, 0.38f}, {0.86f, 0.62f}, 0.045f), capsule({0.86f, 0.38f}, {0.62f, 0.62f}, 0.045f));
  paintOutlined(c, speaker(), solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
  // Painted on its own after the speaker, as it needs another colour and outline.
  paintOutlined(c, cross, verticalGradient(rgb(0xFF7A6B), rgb(0xE0262B), 0.38f, 0.62f), rgb(0x8A1014), 0.03f);
}

// Two beamed eighth notes.
void paintMusic(Canvas& c) {
  const Shape heads = unite(circle({0.3f, 0.74f}, 0.12f), circle({0.7f, 0.64f}, 0.12f));
  // The stem tops at y 0.2 and 0.1 match the beam's upper corners, and the beam runs from the left
  // stem's outer edge, 0.345, to the right one's, 0.815. Moving a stem means moving the beam too.
  const Shape stems = unite(box({0.38f, 0.47f}, {0.035f, 0.27f}), box({0.78f, 0.37f}, {0.035f, 0.27f}));
  const Shape beam = poly({{0.345f, 0.2f}, {0.815f, 0.1f}, {0.815f, 0.22f}, {0.345f, 0.32f}});
  paintOutlined(c, unite(heads, unite(stems, beam)), solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}

// Rays around the centre that fade outwards: the glow behind a reward.
void paintBurst(Canvas& c) {
  constexpr int kRays = 12;
  Shape rays = circle({0.5f, 0.5f}, 0.08f);
  for (int i = 0; i < kRays; ++i) {
    // Rays are 30 degrees apart. The half width is 15 * 0.55 = 8.25 degrees, so each ray covers
    // 16.5 degrees and leaves a gap of 13.5.
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kRays, spread = glm::pi<float>() / kRays * 0.55f;
    const auto at = [](float angle, float r) { return V{0.5f, 0.5f} + r * V{std::cos(angle), std::sin(angle)}; };
    rays = unite(rays, poly({at(a - spread, 0.47f), at(a + spread, 0.47f), V{0.5f, 0.5f}}));
  }
  // The fade reaches zero at 0.48, just past the ray tips at 0.47, so their ends show no hard
  // edge.
  c.fill(rays, radialGradient({0.5f, 0.5f}, 0.48f, rgb(0xFFFFFF, 0.95f), rgb(0xFFFFFF, 0.0f)));
}

void paintVibrate(Canvas& c) {
  // The screen is cut out rather than painted, so the background shows through it.
  const Shape phone = subtract(box({0.5f, 0.5f}, {0.17f, 0.3f}, 0.05f), box({0.5f, 0.48f}, {0.11f, 0.2f}, 0.01f));
  const Shape waves = unite(line({{0.22f, 0.34f}, {0.16f, 0.42f}, {0.22f, 0.5f}, {0.16f, 0.58f}, {0.22f, 0.66f}}, 0.025f),
                            line({{0.78f, 0.34f}, {0.84f, 0.42f}, {0.78f, 0.5f}, {0.84f, 0.58f}, {0.78f, 0.66f}}, 0.025f));
  paintOutlined(c, unite(phone, waves), solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}

void paintVideo(Canvas& c) {
  const Shape body = box({0.42f, 0.5f}, {0.3f, 0.22f}, 0.07f);
  // The lens tip at x 0.7 lies inside the body, which ends at 0.72, so the union has no gap.
  const Shape lens = grow(poly({{0.7f, 0.5f}, {0.92f, 0.32f}, {0.92f, 0.68f}}), 0.02f);
  paintOutlined(c, unite(body, lens), verticalGradient(rgb(0x6FE07A), rgb(0x23A83C), 0.28f, 0.72f), rgb(0x0E5E22), 0.03f);
  c.fill(grow(poly({{0.34f, 0.38f}, {0.52f, 0.5f}, {0.34f, 0.62f}}), 0.015f), rgb(0xFFFFFF));
}

void paintArrow(Canvas& c) {
  const Shape arrow = grow(poly({{0.14f, 0.4f}, {0.52f, 0.4f}, {0.52f, 0.2f}, {0.88f, 0.5f}, {0.52f, 0.8f}, {0.52f, 0.6f}, {0.14f, 0.6f}}), 0.02f);
  paintOutlined(c, arrow, solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}

void paintRetry(Canvas& c) {
  // The wedge removes the ring's upper right part, and the arrow head is placed at the opening.
  const Shape arc = subtract(ring({0.5f, 0.52f}, 0.28f, 0.1f), poly({{0.5f, 0.52f}, {0.62f, 0.0f}, {0.98f, 0.0f}, {0.98f, 0.3f}}));
  const Shape head = grow(poly({{0.56f, 0.08f}, {0.8f, 0.26f}, {0.54f, 0.38f}}), 0.015f);
  paintOutlined(c, unite(arc, head), solid(rgb(0xFFFFFF)), kSpriteInk, 0.03f);
}


void paintHeart(Canvas& c) {
  // The triangle's top corners lie on the outer sides of the two lobes, so its straight edges
  // carry on from the circles.
  const Shape heart = unite(unite(circle({0.35f, 0.38f}, 0.18f), circle({0.65f, 0.38f}, 0.18f)),
                            poly({{0.19f, 0.46f}, {0.81f, 0.46f}, {0.5f, 0.84f}}));
  paintOutlined(c, heart, verticalGradient(rgb(0xFF7A8A), rgb(0xE3213D), 0.2f, 0.85f), rgb(0x7E0E1E), 0.035f);
}

// Circle and gradient share the radius 0.46, so alpha has fallen to zero where the shape ends.
void paintDot(Canvas& c) { c.fill(circle({0.5f, 0.5f}, 0.46f), radialGradient({0.5f, 0.5f}, 0.46f, rgb(0xFFFFFF), rgb(0xFFFFFF, 0.0f))); }

// Indices are stable: rich text refers to sprites by them.
const std::array<SpriteDef, 22> kSprites{{
    {"circle", 0, paintCircle},
    {"rounded_panel", 1, paintRoundedPanel},
    {"tick", 2, paintTick},
    {"cross", 3, paintCross},
    {"lock", 4, paintLock},
    {"star", 5, paintStar},
    {"hand", 6, paintHand},
    {"box", 8, paintBox},
    {"gear", 9, paintGear},
    {"pause", 10, paintPause},
    {"play", 11, paintPlay},
    {"home", 12, paintHome},
    {"sound", 13, paintSound},
    {"vibrate", 14, paintVibrate},
    {"video", 15, paintVideo},
    {"arrow", 16, paintArrow},
    {"retry", 17, paintRetry},
    {"heart", 19, paintHeart},
    {"dot", 20, paintDot},
    {"music", 21, paintMusic},
    {"sound_off", 23, paintSoundOff},
    {"burst", 24, paintBurst},
}};

}  // namespace

// The outline is the grown shape filled beneath the real one, so it adds `width` outside and takes
// nothing from the fill. Painters must leave room for it: the gear reaches 0.44 + 0.01 + 0.03 =
// 0.48 from the centre.
void paintOutlined(Canvas& c, const Shape& shape, const Paint& fill, Colour outline, float width) {
  c.shadow(shapes::grow(shape, width), {0.0f, 0.025f}, 0.025f, kSpriteShadow);
  c.fill(shapes::grow(shape, width), outline);
  c.fill(shape, fill);
}

std::span<const SpriteDef> spriteTable() { return kSprites; }

// The first match wins, so where two tables are joined and share a name, the earlier entry is the
// one found.
std::optional<SpriteDef> findSprite(std::span<const SpriteDef> table, std::string_view name) {
  for (const SpriteDef& sprite : table)
    if (sprite.name == name) return sprite;
  return std::nullopt;
}

// Compares the stored index, not the position in the table: "box" is the eighth entry but has
// index 8, because 7 is not used here.
std::optional<SpriteDef> findSprite(std::span<const SpriteDef> table, int index) {
  for (const SpriteDef& sprite : table)
    if (sprite.index == index) return sprite;
  return std::nullopt;
}

Image rasteriseSprite(const SpriteDef& sprite, int size) {
  Canvas canvas(size);
  // An entry without a painter yields the untouched canvas instead of a call through null.
  if (sprite.paint) sprite.paint(canvas);
  return canvas.take();
}

}  // namespace engine
