#include "engine/render/mesh_detail.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr int kTargetHeight = 1920;

// A phone's camera at the origin looking down −z, 60° high.
CameraView phoneCamera() {
  CameraView camera;
  camera.view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  camera.projection = glm::perspective(glm::radians(60.0f), 1080.0f / 1920.0f, 0.1f, 100.0f);
  return camera;
}

MeshDraw product(MeshKind kind, glm::vec3 size, float depth, float roundness = 0.012f) {
  MeshDraw draw;
  draw.kind = kind;
  draw.roundness = roundness;
  draw.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, -0.2f, -depth)), size);
  return draw;
}

// Pixels that `length` world units up at `depth` cover on the target, through the camera's own
// matrices.
float pixelsOf(const CameraView& camera, float length, float depth) {
  const auto screenY = [&](glm::vec3 p) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(p, 1.0f);
    return clip.y / clip.w * 0.5f * kTargetHeight;
  };
  return std::abs(screenY({0, length, -depth}) - screenY({0, 0, -depth}));
}

float curveOf(const MeshDraw& draw, glm::vec3 size) {
  switch (draw.kind) {
    case MeshKind::RoundedBox: return draw.roundness;
    case MeshKind::Sphere: return 0.5f * std::max({size.x, size.y, size.z});
    default: return 0.5f * std::max(size.x, size.z);
  }
}

// Near and far, each shape gets the coarsest detail whose error on screen, measured where the
// mesh comes nearest the camera, stays within the tolerance.
TEST(MeshDetail, PicksTheCoarsestCutThatPassesForTheShape) {
  struct Case {
    MeshKind kind;
    glm::vec3 size;
  };
  const Case cases[] = {{MeshKind::RoundedBox, {0.12f, 0.2f, 0.06f}},
                        {MeshKind::Cylinder, {0.07f, 0.12f, 0.07f}},
                        {MeshKind::Sphere, {0.09f, 0.09f, 0.09f}},
                        {MeshKind::Cone, {0.3f, 0.5f, 0.3f}}};
  const CameraView camera = phoneCamera();
  for (const Case& c : cases) {
    bool sawFull = false, sawMinimal = false;
    for (float depth = 0.3f; depth < 40.0f; depth *= 1.15f) {
      const MeshDraw draw = product(c.kind, c.size, depth);
      const MeshDetail detail = detailFor(draw, camera, kTargetHeight);
      const float radiusPixels = pixelsOf(camera, curveOf(draw, c.size), depth - 0.5f * glm::length(c.size));
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " at " << depth << " m, detail "
                                      << static_cast<int>(detail) << ", radius " << radiusPixels << " px");
      if (detail != MeshDetail::Full) {
        EXPECT_LE(detailError(c.kind, detail) * radiusPixels, kDetailTolerancePixels * 1.001f);
      }
      if (detail != MeshDetail::Minimal) {
        const auto coarser = static_cast<MeshDetail>(static_cast<int>(detail) + 1);
        EXPECT_GT(detailError(c.kind, coarser) * radiusPixels, kDetailTolerancePixels * 0.999f);
      }
      sawFull |= detail == MeshDetail::Full;
      sawMinimal |= detail == MeshDetail::Minimal;
    }
    EXPECT_TRUE(sawFull && sawMinimal) << "kind " << static_cast<int>(c.kind);
  }
}

TEST(MeshDetail, KeepsFullDetailWhereThereIsNoCurveOrTheCameraIsInside) {
  const CameraView camera = phoneCamera();
  EXPECT_EQ(detailFor(product(MeshKind::Box, glm::vec3(0.1f), 30.0f), camera, kTargetHeight), MeshDetail::Full);
  EXPECT_EQ(detailFor(product(MeshKind::Plane, glm::vec3(1.0f), 30.0f), camera, kTargetHeight), MeshDetail::Full);
  EXPECT_EQ(detailFor(product(MeshKind::RoundedBox, glm::vec3(0.1f), 30.0f, 0.0f), camera, kTargetHeight),
            MeshDetail::Full);
  // A rounded wall the camera stands in front of, within its reach.
  EXPECT_EQ(detailFor(product(MeshKind::RoundedBox, {8.0f, 3.0f, 0.2f}, 1.0f, 0.05f), camera, kTargetHeight),
            MeshDetail::Full);
}

// A smaller target shows less: the same mesh gets a coarser cut on a smaller screen, and an
// orthographic camera's size on screen does not shrink with the distance.
TEST(MeshDetail, FollowsTheTargetSizeAndTheProjection) {
  const CameraView camera = phoneCamera();
  const MeshDraw can = product(MeshKind::Cylinder, {0.07f, 0.12f, 0.07f}, 2.0f);
  EXPECT_GT(static_cast<int>(detailFor(can, camera, 480)), static_cast<int>(detailFor(can, camera, kTargetHeight)));

  CameraView flat = camera;
  flat.projection = glm::ortho(-0.5f, 0.5f, -0.9f, 0.9f, 0.1f, 100.0f);
  EXPECT_EQ(detailFor(product(MeshKind::Cylinder, {0.07f, 0.12f, 0.07f}, 1.0f), flat, kTargetHeight),
            detailFor(product(MeshKind::Cylinder, {0.07f, 0.12f, 0.07f}, 20.0f), flat, kTargetHeight));
}

}  // namespace
}  // namespace engine
