#pragma once
// How a product of the catalogue (data/catalogue.h) is drawn with the engine's unit meshes:
// its shape as a mesh kind, its size, its body and label colours and the text on its label.
// Every scene that shows products takes them from the catalogue through here.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/catalogue.h"
#include "engine/render/draw_list.h"

namespace engine {
class Assets;
}

struct ProductMesh {
  engine::MeshKind kind = engine::MeshKind::Box;
  glm::vec3 size{0.0f};  // width, height, depth in metres
  engine::Colour colour{1.0f};
  engine::Colour labelColour{1.0f};
  engine::SurfaceTexture texture = engine::SurfaceTexture::Label;  // None: fruit wears no label
  std::string label;
  std::string shape;  // the catalogue's shape, which the model's parts follow
  engine::Colour capColour{1.0f};  // caps, lids and ties: the third colour, else the label's
};

// Scenes seen from across an aisle show their products this much larger than life at most, so
// that shapes and labels still read on a phone's screen.
inline constexpr float kShowcaseScale = 2.4f;

ProductMesh productMesh(const Product& product);

// The looks of the products with these ids, in that order. An id the catalogue lacks is left
// out, with an error in the log.
std::vector<ProductMesh> productMeshes(const Catalogue& catalogue, std::span<const std::int32_t> ids);

// The catalogue as the asset store reads it ("Data/Catalogue"); empty, with an error in the log,
// when it cannot be read.
Catalogue catalogueAsset(engine::Assets& assets);

// The largest factor, up to `largest`, by which `size` still fits inside `room` on every axis.
float scaleToFit(glm::vec3 size, glm::vec3 room, float largest);
