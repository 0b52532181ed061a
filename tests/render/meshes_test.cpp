/*
 * Builds six mesh kinds at four details and checks the geometry itself: indices, normals, bounds,
 * winding, label flags, triangle counts and claimed error. The meshes are unit-sized, reaching 0.5
 * from the centre along an axis at most. A mesh with rounded corners stores vertices that become
 * positions only through roundedBoxPoint, so the tests that loop over all shapes read every vertex
 * through placed(). The error tests tie detailError to the triangles actually built, so a change
 * to how a shape is cut has to keep the two in step.
 */
#include "engine/render/meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Shape {
  MeshKind kind;
  const char* name;
  // False for the plane, which encloses nothing: its triangles are judged against +y instead of
  // the direction away from the centre.
  bool closed;
};
const Shape kShapes[] = {{MeshKind::Box, "box", true},           {MeshKind::RoundedBox, "rounded box", true},
                         {MeshKind::Cylinder, "cylinder", true}, {MeshKind::Sphere, "sphere", true},
                         {MeshKind::Plane, "plane", false},      {MeshKind::Cone, "cone", true}};

// Ordered from finest to coarsest. CoarserDetailsTradeTrianglesForError compares each entry with
// the next one, so the order matters.
constexpr MeshDetail kDetails[] = {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Coarse, MeshDetail::Minimal};

// Half sides of 0.5 give the rounded box the same unit bounds as the other shapes, and a radius of
// 0.15 is below the half side, so it is not clamped.
glm::vec3 placed(const MeshData& mesh, const MeshVertex& v) {
  return mesh.roundedCorners ? roundedBoxPoint(v, glm::vec3(0.5f), 0.15f) : v.position;
}

TEST(Meshes, AreWellFormedUnitShapesAtEveryDetail) {
  for (const Shape& shape : kShapes)
    for (MeshDetail detail : kDetails) {
      SCOPED_TRACE(testing::Message() << "detail " << static_cast<int>(detail));
      const MeshData mesh = buildMesh(shape.kind, detail);
      ASSERT_FALSE(mesh.vertices.empty()) << shape.name;
      // Whole triangles only: the loops in the other tests read indices t, t + 1 and t + 2 without
      // checking the end.
      ASSERT_EQ(mesh.indices.size() % 3, 0u) << shape.name;
      for (std::uint16_t i : mesh.indices)
        ASSERT_LT(i, mesh.vertices.size()) << shape.name;
      for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << shape.name;
        const glm::vec3 p = placed(mesh, v);
        EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 0.5f + 1e-4f) << shape.name;
      }
    }
}

// Back faces are culled, so every triangle must face away from the shape's centre.
TEST(Meshes, TrianglesFaceOutwardsAtEveryDetail) {
  for (const Shape& shape : kShapes)
    for (MeshDetail detail : kDetails) {
      SCOPED_TRACE(testing::Message() << "detail " << static_cast<int>(detail));
      const MeshData mesh = buildMesh(shape.kind, detail);
      int inward = 0, counted = 0;
      for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = placed(mesh, mesh.vertices[mesh.indices[t]]);
        const glm::vec3 b = placed(mesh, mesh.vertices[mesh.indices[t + 1]]);
        const glm::vec3 c = placed(mesh, mesh.vertices[mesh.indices[t + 2]]);
        // The cross product points to the side from which a, b, c run counter-clockwise, so its
        // sign against the outward direction tells the winding. Its length is twice the triangle's
        // area; a collapsed triangle has no usable direction and is skipped.
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue;  // seams and poles
        ++counted;
        // The closed shapes are convex and centred on the origin, so the line from the origin to a
        // triangle's middle leaves through its outer side.
        const glm::vec3 outward = shape.closed ? (a + b + c) / 3.0f : glm::vec3(0, 1, 0);
        if (glm::dot(n, outward) <= 0.0f) ++inward;
      }
      // Without this, a mesh whose triangles were all skipped as collapsed would pass with zero
      // inward faces.
      EXPECT_GT(counted, 0) << shape.name;
      EXPECT_EQ(inward, 0) << shape.name;
    }
}

// A vertex carries the label when uv.z is above 0.5. Comparing two booleans checks both
// directions: labelled vertices lie on the right faces, and no vertex there lacks the label. On
// the box both z faces count, front and back; on the cylinder the side is where the normal is
// nearly horizontal.
TEST(Meshes, LabelsGoOnFrontsAndSidesNotOnCaps) {
  for (const MeshVertex& v : buildMesh(MeshKind::Box).vertices)
    EXPECT_EQ(v.uv.z > 0.5f, std::abs(v.normal.z) > 0.9f);
  for (const MeshVertex& v : buildMesh(MeshKind::Cylinder).vertices)
    EXPECT_EQ(v.uv.z > 0.5f, std::abs(v.normal.y) < 0.1f);
}

// One rounded-box mesh serves every proportion: its points lie on the rounded surface.
TEST(Meshes, RoundedBoxFollowsItsCornerRadius) {
  // Minimal is left out because it is a plain box without rounded corners, which roundedBoxPoint
  // does not apply to.
  for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Coarse}) {
    const MeshData mesh = buildMesh(MeshKind::RoundedBox, detail);
    ASSERT_TRUE(mesh.roundedCorners);
    // Three different half sides, the thinnest 0.25, so that a radius of 3 has to be clamped and
    // must give the same surface as 0.25.
    const glm::vec3 half{1.0f, 0.5f, 0.25f};
    for (float radius : {0.0f, 0.1f, 0.25f, 3.0f}) {
      const float r = std::min(radius, 0.25f);  // clamped to the thinnest half side
      for (const MeshVertex& v : mesh.vertices) {
        const glm::vec3 p = roundedBoxPoint(v, half, radius);
        // Signed distance to a rounded box: measure to a box shrunk by r, then take r off. For r =
        // 0.1 the point (1, 0, 0) gives q = (0.1, −0.4, −0.15); the positive part has length 0.1,
        // the inner term is 0, and 0.1 − 0.1 = 0, so the point is on the surface.
        const glm::vec3 q = glm::abs(p) - half + glm::vec3(r);
        const float distance =
            glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - r;
        EXPECT_NEAR(distance, 0.0f, 1e-4f) << "radius " << radius << ", detail " << static_cast<int>(detail);
      }
    }
  }
}

int triangles(MeshKind kind, MeshDetail detail) { return static_cast<int>(buildMesh(kind, detail).indices.size() / 3); }

// Each coarser detail costs fewer triangles and strays further; the least detailed rounded box
// is a plain box, drawn without the rounded-corner rule.
TEST(Meshes, CoarserDetailsTradeTrianglesForError) {
  // Box and plane are missing here because they have no curve to approximate; their error is zero
  // at each detail, as checked at the end.
  for (MeshKind kind : {MeshKind::RoundedBox, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone})
    for (std::size_t d = 0; d + 1 < std::size(kDetails); ++d) {
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", detail " << d);
      EXPECT_GT(triangles(kind, kDetails[d]), triangles(kind, kDetails[d + 1]));
      EXPECT_LT(detailError(kind, kDetails[d]), detailError(kind, kDetails[d + 1]));
    }
  EXPECT_LT(detailError(MeshKind::Sphere, MeshDetail::Full), 0.02f);
  const MeshData box = buildMesh(MeshKind::RoundedBox, MeshDetail::Minimal);
  EXPECT_FALSE(box.roundedCorners);
  EXPECT_EQ(box.indices.size(), buildMesh(MeshKind::Box).indices.size());
  // A box's corner stands out of a rounded one's by √3 − 1 of the radius.
  EXPECT_NEAR(detailError(MeshKind::RoundedBox, MeshDetail::Minimal), std::sqrt(3.0f) - 1.0f, 1e-3f);
  for (MeshDetail detail : kDetails) {
    EXPECT_EQ(detailError(MeshKind::Box, detail), 0.0f);
    EXPECT_EQ(detailError(MeshKind::Plane, detail), 0.0f);
  }
}

// The error a detail claims bounds the cut everywhere on it, not only where it was measured: a
// fine grid over each triangle of a sphere and a cylinder stays within it.
TEST(Meshes, DetailErrorBoundsTheWholeCut) {
  struct Case {
    MeshKind kind;
    // Signed distance from a point to the ideal surface, negative inside.
    float (*distance)(glm::vec3);
  };
  const Case cases[] = {
      {MeshKind::Sphere, [](glm::vec3 p) { return glm::length(p) - 0.5f; }},
      {MeshKind::Cylinder,
       [](glm::vec3 p) { return std::max(glm::length(glm::vec2(p.x, p.z)) - 0.5f, std::abs(p.y) - 0.5f); }},
  };
  for (const Case& c : cases)
    for (MeshDetail detail : kDetails) {
      const MeshData mesh = buildMesh(c.kind, detail);
      float farthest = 0.0f;
      for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                        e = mesh.vertices[mesh.indices[t + 2]].position;
        constexpr int kSteps = 8;
        // Keeping i + j within kSteps keeps u + v at 1 or less, inside the triangle. That is 45
        // points, including the corners and the middles of the edges.
        for (int i = 0; i <= kSteps; ++i)
          for (int j = 0; i + j <= kSteps; ++j) {
            const float u = float(i) / kSteps, v = float(j) / kSteps;
            farthest = std::max(farthest, std::abs(c.distance(a + (b - a) * u + (e - a) * v)));
          }
      }
      // detailError is a fraction of the radius, and these unit shapes have radius 0.5: an error
      // of 0.02 allows 0.01 units.
      const float claimed = detailError(c.kind, detail) * 0.5f;
      EXPECT_LE(farthest, claimed * 1.02f)
          << "kind " << static_cast<int>(c.kind) << ", detail " << static_cast<int>(detail);
      // The claim must also be tight. Too large a claim would make a cut look worse than it is and
      // keep finer meshes in use than the tolerance needs.
      EXPECT_GE(farthest, claimed * 0.9f)
          << "kind " << static_cast<int>(c.kind) << ", detail " << static_cast<int>(detail);
    }
}

}  // namespace
}  // namespace engine
