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
  bool roundedCorners = false;  // the vertices are in the rounded box's form (see buildMesh)
};

// How finely a shape's curves are cut into flat pieces: Full up close, each next one coarser,
// for meshes too small on screen to show the difference (see mesh_detail.h).
enum class MeshDetail : std::uint8_t { Full, Medium, Coarse, Minimal };
inline constexpr int kMeshDetailCount = 4;

// A rounded box's vertices (roundedCorners) are special: `position` holds the corner direction
// (each axis ±0.5) and `normal` the outward direction; the vertex stage puts a vertex at
// position·2·(half − r) + normal·r, so one mesh serves every size and corner radius. Its corner
// radius 0 collapses it into a plain box. At Minimal detail a rounded box is a plain box.
MeshData buildMesh(MeshKind kind, MeshDetail detail = MeshDetail::Full);

// The farthest a shape's cut at `detail` strays from the true curve, as a share of the curve's
// radius (a rounded box's corner radius, a round shape's radius); 0 for shapes with no curve.
float detailError(MeshKind kind, MeshDetail detail);

// Where a rounded-box vertex lands for a given half size and corner radius (the vertex stage's rule).
glm::vec3 roundedBoxPoint(const MeshVertex& vertex, glm::vec3 halfSize, float radius);

}  // namespace engine
