#include "templates/products/product_looks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "data/json_asset.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/render/rich_text.h"

namespace {

using engine::MeshKind;

struct ShapeLook {
  std::string_view shape;
  MeshKind mesh;
  bool labelled;
};

// Each shape of the catalogue as the unit mesh that stands in for it; fruit wears no label.
constexpr std::array<ShapeLook, 8> kShapes{{
    {"box", MeshKind::Box, true},
    {"carton", MeshKind::RoundedBox, true},
    {"can", MeshKind::Cylinder, true},
    {"bottle", MeshKind::Cylinder, true},
    {"jar", MeshKind::Cylinder, true},
    {"bag", MeshKind::RoundedBox, true},
    {"fruit", MeshKind::Sphere, false},
    {"loaf", MeshKind::RoundedBox, true},
}};

// The catalogue's colours are checked by the content validator; one that is not is drawn white
// rather than dropped.
engine::Colour colourAt(const std::vector<std::string>& colours, std::size_t i) {
  // A missing entry is white as well, so a product that lists one colour gets a white label
  // colour.
  if (i >= colours.size()) return engine::Colour(1.0f);
  return engine::parseColour(colours[i]).value_or(engine::Colour(1.0f));
}

// "FIZZO COLA" of brand "Fizzo" is printed "FIZZO" large, "COLA" under it: the brand is what
// tells lookalikes apart at a glance.
std::string brandFirst(const std::string& label, const std::string& brand) {
  if (brand.empty() || label.size() <= brand.size() + 1 || label[brand.size()] != ' ') return label;
  for (std::size_t i = 0; i < brand.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(label[i])) != std::toupper(static_cast<unsigned char>(brand[i]))) return label;
  return label.substr(0, brand.size()) + "\n" + label.substr(brand.size() + 1);
}

}  // namespace

ProductMesh productMesh(const Product& product) {
  ProductMesh mesh;
  const ProductLook& look = product.look;
  const auto shape = std::find_if(kShapes.begin(), kShapes.end(), [&](const ShapeLook& s) { return s.shape == look.shape; });
  if (shape != kShapes.end()) {
    mesh.kind = shape->mesh;
    if (!shape->labelled) mesh.texture = engine::SurfaceTexture::None;
  }
  mesh.size = look.size;
  mesh.colour = colourAt(look.colours, 0);
  mesh.labelColour = colourAt(look.colours, 1);
  mesh.label = brandFirst(look.label, product.brand);
  mesh.shape = look.shape;
  mesh.capColour = look.colours.size() > 2 ? colourAt(look.colours, 2) : mesh.labelColour;
  return mesh;
}

// Unknown ids are logged and skipped, so the result can be shorter than ids and an index in it
// need not match the one in ids.
std::vector<ProductMesh> productMeshes(const Catalogue& catalogue, std::span<const std::int32_t> ids) {
  std::vector<ProductMesh> meshes;
  for (const std::int32_t id : ids) {
    if (const Product* product = catalogue.Find(id)) meshes.push_back(productMesh(*product));
    else engine::Log::error("product looks: the catalogue has no product " + std::to_string(id));
  }
  return meshes;
}

Catalogue catalogueAsset(engine::Assets& assets) {
  return ReadJsonAsset<Catalogue>(assets, "Data/Catalogue", "product looks", "catalogue");
}

// The tightest axis decides: size {0.2, 0.5, 0.2} in room {0.4, 0.35, 0.21} allows 2, 0.7 and
// 1.05, so 0.7 unless largest is smaller. Axes of zero size are skipped, and negative room gives
// 0.
float scaleToFit(glm::vec3 size, glm::vec3 room, float largest) {
  float scale = largest;
  for (int axis = 0; axis < 3; ++axis)
    if (size[axis] > 0.0f) scale = std::min(scale, room[axis] / size[axis]);
  return std::max(scale, 0.0f);
}
