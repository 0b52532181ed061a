#pragma once
// The soft blob a mesh throws on the floor under it: where the scene draws it, and where a
// renderer looks for what a moving mesh darkens.
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace engine {

struct BlobShadow {
  glm::vec3 centre{0.0f};  // just above the floor
  float opacity = 0.0f;
  glm::vec2 axisA{0.0f}, axisB{0.0f};  // two half axes on the floor (x, z each)
};

// The light's direction of travel, normalised; straight down when none is given.
glm::vec3 lightDirection(const Lighting& light);

// None when the mesh throws no blob (a plane, unseen, too high, below the floor).
std::optional<BlobShadow> blobShadow(const MeshDraw& draw, glm::vec3 lightDirection);

}  // namespace engine
