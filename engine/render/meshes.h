#pragma once
// The unit shapes a renderer keeps in buffers, generated once. See MeshKind for sizes.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
  // u, v and whether this surface carries a label (1) or not (0). Round shapes run u
  // from 0 to 2 so a label's text shows twice around them.
  glm::vec3 uv{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // counter-clockwise triangles seen from outside
};

// RoundedBox is special: `position` holds the corner direction (each axis ±0.5) and `normal` the
// outward direction; the vertex stage puts a vertex at position·2·(half − r) + normal·r, so one
// mesh serves every size and corner radius. Its corner radius 0 collapses it into a plain box.
MeshData buildMesh(MeshKind kind);

// Where a rounded-box vertex lands for a given half size and corner radius (the vertex stage's rule).
glm::vec3 roundedBoxPoint(const MeshVertex& vertex, glm::vec3 halfSize, float radius);

}  // namespace engine
