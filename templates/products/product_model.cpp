/*
 * Picks a product's parts by comparing its shape name with a fixed list, and falls back to a
 * single rounded box for a name not on it. The parts are stacked along y in the unit box, with
 * body() taking a bottom and a top edge and band() a centre and a height. Nothing is scaled to the
 * product's real size here; only shares of it are returned.
 */
#include "templates/products/product_model.h"

#include <algorithm>
#include <string_view>

namespace {

using engine::Colour;
using engine::MeshKind;

constexpr Colour kMetal{0.78f, 0.8f, 0.83f, 1.f};
constexpr Colour kStem{0.42f, 0.29f, 0.17f, 1.f};

// Channels are capped at 1, so a factor above 1 cannot leave the colour range; alpha is kept. The
// bag's seam uses 0.85, which turns 0.8 into 0.68.
Colour shade(Colour c, float f) { return {std::min(c.x * f, 1.f), std::min(c.y * f, 1.f), std::min(c.z * f, 1.f), c.w}; }

// Centre and height follow from the two edges: the can's -0.5 and 0.44 give a centre of -0.03 and
// a height of 0.94.
ProductPart body(MeshKind kind, float bottom, float top, float width, float roundness, const ProductMesh& look) {
  return {kind, {0.f, (bottom + top) * 0.5f, 0.f}, {width, top - bottom, width}, {}, look.colour,
          look.texture == engine::SurfaceTexture::Label, roundness};
}

// Only x and z of across are used; height takes the place of its y.
ProductPart band(MeshKind kind, float y, float height, glm::vec3 across, Colour colour) {
  return {kind, {0.f, y, 0.f}, {across.x, height, across.z}, {}, colour, false, 0.f};
}

}  // namespace

std::vector<ProductPart> productParts(const ProductMesh& look) {
  const std::string_view shape = look.shape;
  const Colour cap = look.capColour;
  if (shape == "can")
    return {body(MeshKind::Cylinder, -0.5f, 0.44f, 1.f, 0.f, look),
            band(MeshKind::Cylinder, 0.47f, 0.06f, {0.9f, 0.f, 0.9f}, kMetal)};
  // The shoulder runs from 0.18, where the body ends, to 0.44, and the cap from 0.36 to 0.5, so
  // the cap hides the cone's tip.
  if (shape == "bottle")
    return {body(MeshKind::Cylinder, -0.5f, 0.18f, 1.f, 0.f, look),
            band(MeshKind::Cone, 0.31f, 0.26f, {1.f, 0.f, 1.f}, look.colour),
            band(MeshKind::Cylinder, 0.43f, 0.14f, {0.4f, 0.f, 0.4f}, cap)};
  if (shape == "jar")
    return {body(MeshKind::Cylinder, -0.5f, 0.3f, 0.94f, 0.f, look),
            band(MeshKind::Cylinder, 0.39f, 0.22f, {1.f, 0.f, 1.f}, cap)};
  if (shape == "carton")  // the sealed ridge of a gable top
    return {body(MeshKind::RoundedBox, -0.5f, 0.38f, 1.f, 0.04f, look),
            band(MeshKind::Box, 0.44f, 0.12f, {1.f, 0.f, 0.16f}, cap)};
  if (shape == "bag")  // soft body, crimped seam on top
    return {{MeshKind::RoundedBox, {0.f, -0.05f, 0.f}, {1.f, 0.9f, 0.8f}, {}, look.colour, true, 0.35f},
            band(MeshKind::Box, 0.45f, 0.1f, {0.96f, 0.f, 0.16f}, shade(look.colour, 0.85f))};
  // The crust's size is given on the cylinder's own axes. The quarter turn about z swaps x and y,
  // so it ends up 0.98 long and 0.8 high, from -0.3 to 0.5, its lower part sunk in the body.
  if (shape == "loaf")  // a domed crust in its wrapper, lying along its length
    return {body(MeshKind::RoundedBox, -0.5f, 0.1f, 1.f, 0.2f, look),
            {MeshKind::Cylinder, {0.f, 0.1f, 0.f}, {0.8f, 0.98f, 0.96f}, {0.f, 0.f, 90.f}, look.colour, false, 0.f}};
  if (shape == "fruit")
    return {{MeshKind::Sphere, {0.f, -0.04f, 0.f}, {1.f, 0.92f, 1.f}, {}, look.colour, false, 0.f},
            band(MeshKind::Cylinder, 0.44f, 0.14f, {0.08f, 0.f, 0.08f}, kStem)};
  // A box: a flat carton standing upright, its front the label.
  return {{MeshKind::RoundedBox, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, {}, look.colour, true, 0.06f}};
}
