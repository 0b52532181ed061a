/*
 * Assembles a shopping cart from simple meshes: a shape gives the size, a style the colours,
 * panels, wheels and trim. buildCartModel runs the basket, chassis, handle and trim helpers in
 * turn, and they share the same height fractions, so the pieces meet at the floor and rim when the
 * size changes. Positions count from the middle of the cart at the bottom of its wheels, y = 0.
 * The helpers add parts and clear nothing, so build into a given root once.
 */
#include "templates/store/cart_models.h"

#include <array>

#include "engine/physics/collider.h"
#include "gameplay/item.h"
#include "templates/store/store_palette.h"
#include "templates/store/store_parts.h"

namespace {

using engine::Colour;
using engine::MeshKind;
using engine::Vec3;

// An entry's index is its skin number: the level template builds entry 0, and the shop preview
// adds its models in this order. Keep the count equal to kCartModels, since missing entries would
// compile as nameless carts with zero-size wheels.
const std::array<CartStyle, kCartModels> kStyles{{
    {"Classic Red", {0.86f, 0.2f, 0.18f, 1}, {0.62f, 0.64f, 0.68f, 1}, {0.62f, 0.64f, 0.68f, 1}, MeshKind::Box, 0.12f,
     CartTrim::Plain},
    {"Ocean Blue", {0.16f, 0.45f, 0.86f, 1}, {0.96f, 0.96f, 0.98f, 1}, {1.f, 0.8f, 0.2f, 1}, MeshKind::RoundedBox, 0.12f,
     CartTrim::Bumper},
    {"Chrome Wire", {0.8f, 0.83f, 0.87f, 1}, {0.45f, 0.48f, 0.53f, 1}, {0.3f, 0.33f, 0.38f, 1}, MeshKind::Box, 0.11f,
     CartTrim::WireRails},
    {"Lime Sport", {0.45f, 0.8f, 0.2f, 1}, {0.15f, 0.16f, 0.18f, 1}, {1.f, 1.f, 1.f, 1}, MeshKind::RoundedBox, 0.16f,
     CartTrim::RacingStripe},
    {"Royal Gold", {0.95f, 0.74f, 0.16f, 1}, {0.42f, 0.26f, 0.14f, 1}, {0.62f, 0.16f, 0.5f, 1}, MeshKind::Box, 0.13f,
     CartTrim::Flag},
    {"Candy Pink", {0.96f, 0.5f, 0.72f, 1}, {1.f, 1.f, 1.f, 1}, {0.4f, 0.8f, 0.95f, 1}, MeshKind::RoundedBox, 0.12f,
     CartTrim::ChildSeat},
}};

// Heights in the cart's own space, as fractions of its height.
constexpr float kFloorAt = 0.45f, kRimAt = 0.82f, kChassisAt = 0.2f;
// Unlike the heights above, this thickness is a plain length and does not grow with the cart.
constexpr float kWall = 0.035f;

// Alpha is kept and nothing is clamped: a factor of 0.7 turns a red of 0.86 into 0.602, while a
// factor above 1 could push a channel past 1.
Colour shade(Colour c, float f) { return {c.x * f, c.y * f, c.z * f, c.w}; }

// The basket: a floor and four walls, each a solid part. A finger's press goes through them: the
// cart takes no presses, and a product lying low against a wall is still to be taken out.
void addBasket(engine::SceneObject& root, Vec3 size, const CartStyle& style) {
  // For a cart 1 high, the floor is at 0.45 and the rim at 0.82, so the walls are 0.37 high with
  // their middle at 0.635.
  const float floorY = kFloorAt * size.y, rim = kRimAt * size.y, wallH = rim - floorY, mid = floorY + wallH * 0.5f;
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  const Part parts[] = {
      {Item::kBasketFloor, MeshKind::Box, {0.f, floorY - 0.02f, 0.f}, {size.x, 0.04f, size.z}, shade(style.basket, 0.7f)},
      {"BasketFront", style.panels, {0.f, mid, -hz}, {size.x, wallH, kWall}, style.basket},
      {"BasketBack", style.panels, {0.f, mid, hz}, {size.x, wallH, kWall}, style.basket},
      {"BasketLeft", style.panels, {-hx, mid, 0.f}, {kWall, wallH, size.z}, shade(style.basket, 0.92f)},
      {"BasketRight", style.panels, {hx, mid, 0.f}, {kWall, wallH, size.z}, shade(style.basket, 0.92f)},
      {"Rim", MeshKind::Box, {0.f, rim, -hz}, {size.x + kWall, 0.025f, kWall * 1.4f}, style.frame},
  };
  for (const Part& p : parts) {
    engine::MeshRenderer& mesh = addPart(root, p);
    // The rim only dresses the front wall's top edge; without this skip it would be made solid
    // too.
    if (p.name == "Rim") continue;
    addSolid(mesh.object(), Vec3(1.f));
    // Must follow addSolid, because it changes the BoxCollider found on the part.
    mesh.object().get<engine::BoxCollider>()->setPressThrough(true);
  }
}

void addChassis(engine::SceneObject& root, Vec3 size, const CartStyle& style) {
  // The wheels stay just inside the chassis plate, which reaches 0.45 of the width and 0.4 of the
  // depth from the middle.
  const float hx = size.x * 0.42f, hz = size.z * 0.38f, r = style.wheelSize;
  const float chassis = kChassisAt * size.y, floorY = kFloorAt * size.y;
  addPart(root, {"Chassis", MeshKind::Box, {0.f, chassis, 0.f}, {size.x * 0.9f, 0.03f, size.z * 0.8f}, style.frame,
                 engine::SurfaceTexture::None, true});
  const std::array<Vec3, 4> corners{{{-hx, 0.f, -hz}, {hx, 0.f, -hz}, {-hx, 0.f, hz}, {hx, 0.f, hz}}};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3 c = corners[i];
    const std::string n = std::to_string(i + 1);
    // The leg fills the gap between wheel top and basket floor: with r = 0.12 and the floor at
    // 0.45 it is 0.33 long. Keep wheelSize below the floor height, or the length turns negative.
    addPart(root, {"Leg" + n, MeshKind::Box, {c.x, (r + floorY) * 0.5f, c.z}, {0.03f, floorY - r, 0.03f}, style.frame});
    // A sphere flattened sideways serves as the wheel; centring it at half of r rests its lowest
    // point on y = 0.
    addPart(root, {"Wheel" + n, MeshKind::Sphere, {c.x, r * 0.5f, c.z}, {r * 0.6f, r, r}, store_palette::kRubber});
  }
}


// Two posts at the back and the bar across them, at the cart's full height.
void addHandle(engine::SceneObject& root, Vec3 size, const CartStyle& style) {
  // The bar runs 0.06 behind the back wall's centre line; the posts are 0.08 deep and centred 0.03
  // nearer, so they touch both wall and bar.
  const float hx = size.x * 0.4f, rim = kRimAt * size.y, z = size.z * 0.5f + 0.06f;
  const float postH = size.y - rim;
  for (const float x : {-hx, hx})
    addPart(root, {x < 0.f ? "HandlePostLeft" : "HandlePostRight", MeshKind::Box, {x, rim + postH * 0.5f, z - 0.03f},
                   {0.03f, postH, 0.08f}, style.frame});
  engine::MeshRenderer& bar = addPart(root, {"Handle", MeshKind::Cylinder, {0.f, size.y - 0.02f, z},
                                             {0.05f, size.x * 0.9f, 0.05f}, style.accent});
  bar.object().transform().setLocalAngles({0.f, 0.f, 90.f});  // the bar lies across the cart
}

void addTrim(engine::SceneObject& root, Vec3 size, const CartStyle& style) {
  const float floorY = kFloorAt * size.y, rim = kRimAt * size.y, hx = size.x * 0.5f, hz = size.z * 0.5f;
  switch (style.trim) {
    case CartTrim::Plain:
      break;
    case CartTrim::Bumper:
      addPart(root, {"Bumper", MeshKind::RoundedBox, {0.f, floorY + 0.04f, -hz - 0.03f}, {size.x + 0.06f, 0.07f, 0.05f},
                     style.accent});
      break;
    case CartTrim::WireRails:
      for (int i = 0; i < 3; ++i) {
        // The rails sit at a quarter, half and three quarters of the wall: for a cart 1 high, at
        // 0.5425, 0.635 and 0.7275.
        const float y = floorY + (rim - floorY) * (0.25f + 0.25f * float(i));
        const std::string n = std::to_string(i + 1);
        addPart(root, {"RailFront" + n, MeshKind::Box, {0.f, y, -hz - kWall}, {size.x, 0.012f, 0.012f}, style.accent});
        addPart(root, {"RailLeft" + n, MeshKind::Box, {-hx - kWall, y, 0.f}, {0.012f, 0.012f, size.z}, style.accent});
        addPart(root, {"RailRight" + n, MeshKind::Box, {hx + kWall, y, 0.f}, {0.012f, 0.012f, size.z}, style.accent});
      }
      break;
    case CartTrim::RacingStripe:
      // The offset is 0.021 and the panel's outer face is at 0.0175, so the 0.01 thick stripe
      // sinks in slightly yet stands proud. Flush surfaces would flicker.
      for (const float x : {-hx - kWall * 0.6f, hx + kWall * 0.6f})
        addPart(root, {x < 0.f ? "StripeLeft" : "StripeRight", MeshKind::Box, {x, (floorY + rim) * 0.5f, 0.f},
                       {0.01f, 0.06f, size.z}, style.accent});
      addPart(root, {"StripeFront", MeshKind::Box, {0.f, (floorY + rim) * 0.5f, -hz - kWall * 0.6f}, {size.x, 0.06f, 0.01f},
                     style.accent});
      break;
    case CartTrim::Flag:
      addPart(root, {"FlagPole", MeshKind::Cylinder, {hx - 0.04f, rim + 0.3f, -hz + 0.04f}, {0.02f, 0.6f, 0.02f},
                     style.frame});
      // The flag is 0.2 wide and centred 0.11 from the pole, so its edge just meets the pole's
      // side and the cloth hangs over the basket.
      addPart(root, {"Flag", MeshKind::Box, {hx - 0.04f - 0.11f, rim + 0.5f, -hz + 0.04f}, {0.2f, 0.14f, 0.01f},
                     style.accent});
      break;
    case CartTrim::ChildSeat:
      addPart(root, {"ChildSeat", MeshKind::RoundedBox, {0.f, rim + 0.02f, hz - 0.12f}, {size.x * 0.6f, 0.05f, 0.2f},
                     style.accent});
      addPart(root, {"ChildSeatBack", MeshKind::RoundedBox, {0.f, rim + 0.1f, hz - 0.02f}, {size.x * 0.6f, 0.16f, 0.03f},
                     style.accent});
      break;
  }
}

}  // namespace

// The span views static storage, so callers may keep it after the call.
std::span<const CartStyle> cartStyles() { return kStyles; }

// Also renames the root, so an object created as "Cart" ends up as "Cart Classic Red" for the
// first style.
void buildCartModel(engine::SceneObject& root, const CartShape& shape, const CartStyle& style) {
  root.setName("Cart " + style.name);
  addBasket(root, shape.size, style);
  addChassis(root, shape.size, style);
  addHandle(root, shape.size, style);
  addTrim(root, shape.size, style);
}
