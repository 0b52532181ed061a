#pragma once
// A product's model: the few unit meshes that give each kind its own silhouette (a bottle's
// shoulder and cap, a jar's lid, a can's rim, a carton's ridge, a bag's crimped seam, a loaf's
// dome, a fruit's stem; few, since each is drawn every frame), in the product's own space, where
// its bounding box spans -0.5 to 0.5 on every axis. The shelves, the showcase and the product's
// picture are all built from these parts.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/draw_list.h"
#include "templates/products/product_looks.h"

struct ProductPart {
  engine::MeshKind kind = engine::MeshKind::Box;
  glm::vec3 centre{0.0f};  // in the product's unit box
  glm::vec3 size{1.0f};    // share of the product's size on each axis
  glm::vec3 angles{0.0f};  // degrees; quarter turns only, so that the product's scale never shears a part
  engine::Colour colour{1.0f};
  bool labelled = false;   // carries the product's label
  float roundness = 0.0f;  // RoundedBox: corner radius as a share of the product's smallest side
};

// The body comes first and carries the label; the others are caps, lids, rims and seams.
std::vector<ProductPart> productParts(const ProductMesh& look);
