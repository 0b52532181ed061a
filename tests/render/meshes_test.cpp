#include "engine/render/meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Shape {
  MeshKind kind;
  const char* name;
  bool closed;
};
const Shape kShapes[] = {{MeshKind::Box, "box", true},           {MeshKind::RoundedBox, "rounded box", true},
                         {MeshKind::Cylinder, "cylinder", true}, {MeshKind::Sphere, "sphere", true},
                         {MeshKind::Plane, "plane", false},      {MeshKind::Cone, "cone", true}};

glm::vec3 placed(const Shape& shape, const MeshVertex& v) {
  return shape.kind == MeshKind::RoundedBox ? roundedBoxPoint(v, glm::vec3(0.5f), 0.15f) : v.position;
}

TEST(Meshes, AreWellFormedUnitShapes) {
  for (const Shape& shape : kShapes) {
    const MeshData mesh = buildMesh(shape.kind);
    ASSERT_FALSE(mesh.vertices.empty()) << shape.name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << shape.name;
    for (std::uint16_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << shape.name;
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << shape.name;
      const glm::vec3 p = placed(shape, v);
      EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 0.5f + 1e-4f) << shape.name;
    }
  }
}

// Back faces are culled, so every triangle must face away from the shape's centre.
TEST(Meshes, TrianglesFaceOutwards) {
  for (const Shape& shape : kShapes) {
    const MeshData mesh = buildMesh(shape.kind);
    int inward = 0, counted = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const glm::vec3 a = placed(shape, mesh.vertices[mesh.indices[t]]);
      const glm::vec3 b = placed(shape, mesh.vertices[mesh.indices[t + 1]]);
      const glm::vec3 c = placed(shape, mesh.vertices[mesh.indices[t + 2]]);
      const glm::vec3 n = glm::cross(b - a, c - a);
      if (glm::length(n) < 1e-7f) continue;  // seams and poles
      ++counted;
      const glm::vec3 outward = shape.closed ? (a + b + c) / 3.0f : glm::vec3(0, 1, 0);
      if (glm::dot(n, outward) <= 0.0f) ++inward;
    }
    EXPECT_GT(counted, 0) << shape.name;
    EXPECT_EQ(inward, 0) << shape.name;
  }
}

TEST(Meshes, LabelsGoOnFrontsAndSidesNotOnCaps) {
  for (const MeshVertex& v : buildMesh(MeshKind::Box).vertices)
    EXPECT_EQ(v.uv.z > 0.5f, std::abs(v.normal.z) > 0.9f);
  for (const MeshVertex& v : buildMesh(MeshKind::Cylinder).vertices)
    EXPECT_EQ(v.uv.z > 0.5f, std::abs(v.normal.y) < 0.1f);
}

// One rounded-box mesh serves every proportion: its points lie on the rounded surface.
TEST(Meshes, RoundedBoxFollowsItsCornerRadius) {
  const MeshData mesh = buildMesh(MeshKind::RoundedBox);
  const glm::vec3 half{1.0f, 0.5f, 0.25f};
  for (float radius : {0.0f, 0.1f, 0.25f, 3.0f}) {
    const float r = std::min(radius, 0.25f);  // clamped to the thinnest half side
    for (const MeshVertex& v : mesh.vertices) {
      const glm::vec3 p = roundedBoxPoint(v, half, radius);
      const glm::vec3 q = glm::abs(p) - half + glm::vec3(r);
      const float distance = glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - r;
      EXPECT_NEAR(distance, 0.0f, 1e-4f) << "radius " << radius;
    }
  }
}

}  // namespace
}  // namespace engine
