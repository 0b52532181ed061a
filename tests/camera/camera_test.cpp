// Camera mapping between the world and the screen, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/view_angle_tween.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform.h"
#include "engine/scene_object.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

// Compares by straight-line distance, so one tolerance covers pixels and depth together.
void expectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_LT(glm::distance(a, b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                            << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

// One 540 by 960 engine with a single camera at a 60 degree view angle, which the expected numbers
// below rely on. Log echo is a global switch, so the destructor turns it back on for later tests.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine::Log::setEcho(false);
    camera.viewAngle = 60;
  }
  ~CameraTest() override { engine::Log::setEcho(true); }

  // Declaration order matters: the eye is created in the engine's scene and the camera is added to
  // the eye.
  engine::Engine engine_{{.screenWidth = 540, .screenHeight = 960}};
  engine::SceneObject& eye = engine_.scene().create("Eye");
  Camera& camera = eye.add<Camera>();
};

TEST_F(CameraTest, KnownPointsLandWhereTheViewAngleSaysTheyShould) {
  // At depth z the view reaches z * tan(30°) up and down, and that times the aspect sideways. At
  // depth 5 the top edge is at y = 2.89; at depth 10 the right edge is at x = 3.25.
  const float edge = std::tan(glm::radians(30.f));  // half the vertical view angle
  const float aspect = 540.f / 960.f;
  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  // Screen y grows upwards from 0 at the bottom, and the third component carries the depth through
  // unchanged.
  const Case cases[] = {
      {{0, 0, 5}, {270, 480, 5}},                        // straight ahead: the centre
      {{0, 5 * edge, 5}, {270, 960, 5}},                 // top edge
      {{0, -2 * edge, 2}, {270, 0, 2}},                  // bottom edge
      {{10 * edge * aspect, 0, 10}, {540, 480, 10}},     // right edge
      {{-10 * edge * aspect / 2, 0, 10}, {135, 480, 10}},  // halfway to the left edge
  };
  for (const auto& c : cases) expectNear(camera.worldToScreen(c.world), c.screen, 1e-2f);
}

TEST_F(CameraTest, WorldToScreenAndBackIsARoundTrip) {
  struct Pose {
    Vec3 position, angles;
    float viewAngle;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, 60},
      {{1, 2, -3}, {30, 45, 0}, 40},
      {{-4, 1.5f, 7}, {10, 200, 15}, 73},
  };
  const Vec3 screens[] = {{0, 0, 1}, {270, 480, 3}, {540, 960, 0.5f}, {100, 800, 25}, {433, 12, 7}};
  for (const auto& pose : poses) {
    eye.transform().setPosition(pose.position);
    eye.transform().setWorldAngles(pose.angles);
    camera.viewAngle = pose.viewAngle;
    for (const Vec3& s : screens) {
      const Vec3 world = camera.screenToWorld(s);
      // The allowance grows with depth, as float error does: 0.05 at depth 25, but no less than
      // 0.002 close up.
      expectNear(camera.worldToScreen(world), s, 2e-3f * std::max(1.f, s.z));
      // The depth is the distance along the view direction.
      EXPECT_NEAR(glm::dot(world - pose.position, eye.transform().forward()), s.z, 1e-3f * s.z);
    }
  }
}

TEST_F(CameraTest, TheAspectFollowsTheScreen) {
  EXPECT_FLOAT_EQ(camera.aspect(), 540.f / 960.f);
  // Resizing touches just the screen service, so the camera has to read it afresh instead of
  // keeping an aspect from its creation.
  auto& screen = engine_.service<engine::Screen>();
  screen.width = 1920;
  screen.height = 1080;
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.f / 1080.f);
  expectNear(camera.worldToScreen({0, 0, 4}), {960, 540, 4}, 1e-2f);
}

TEST_F(CameraTest, MatricesAreLeftHandedWithTheScreenDepthInFront) {
  eye.transform().setPosition({0, 1, -10});
  // Camera and point share x = 0 and y = 1, so the whole distance from z = -10 to 0 must appear as
  // depth.
  const Vec3 ahead = camera.viewMatrix() * engine::Vec4(0, 1, 0, 1);
  EXPECT_NEAR(ahead.z, 10, 1e-4);  // +z is forward in view space
  const engine::Vec4 clip = camera.projectionMatrix() * engine::Vec4(ahead, 1);
  EXPECT_GT(clip.w, 0);
  EXPECT_LT(std::abs(clip.z / clip.w), 1);  // between the near and far planes
}

TEST_F(CameraTest, ARayFromTheScreenCentreHitsTheObjectInFront) {
  eye.transform().setPosition({2, 3, 0});
  eye.transform().lookAt({2, 0, 6});
  auto& target = engine_.scene().create("Target");
  target.transform().setPosition({2, 0, 6});
  target.add<engine::BoxCollider>();

  // No frame runs after the set-up, so the ray and the physics query must both see the new
  // transforms and collider at once.
  const engine::Ray ray = camera.rayThrough({270, 480});
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
  // The ray starts on the near plane, not at the eye.
  EXPECT_NEAR(glm::dot(ray.origin - eye.transform().position(), eye.transform().forward()), camera.nearPlane, 1e-4);
  auto hit = engine_.service<engine::Physics>().castRay(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.get(), &target);
  // A pixel near the bottom left corner looks past the box, which shows that the hit depends on
  // the pixel.
  EXPECT_FALSE(engine_.service<engine::Physics>().castRay(camera.rayThrough({5, 5})));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstTaggedOneElseTheFirstActive) {
  EXPECT_EQ(Camera::primary(), &camera);
  auto& other = engine_.scene().create("Other");
  Camera& second = other.add<Camera>();
  EXPECT_EQ(Camera::primary(), &camera);

  // The tag outranks creation order, but just while its camera is active: switching the object off
  // hands the role back to the first camera.
  other.setTag("PrimaryCamera");
  EXPECT_EQ(Camera::primary(), &second);
  other.setActive(false);
  EXPECT_EQ(Camera::primary(), &camera);
  camera.setEnabled(false);
  EXPECT_EQ(Camera::primary(), nullptr);
  other.setActive(true);
  EXPECT_EQ(Camera::primary(), &second);
  engine_.scene().destroy(other);
  // Destruction is given a frame to complete before the lookup is checked.
  engine_.frames(1);
  EXPECT_EQ(Camera::primary(), nullptr);
}

TEST_F(CameraTest, TheViewAngleTweensToItsGoalAndStopsWithTheCamera) {
  engine::tweenViewAngle(camera, 40, 0.5, {.ease = engine::Ease::Linear});
  engine_.advance(0.25);
  // Linear from 60 to 40 over 0.5 s gives 50 halfway; the margin of 1 allows for whole frames.
  EXPECT_NEAR(camera.viewAngle, 50, 1);
  engine_.advance(0.3);
  EXPECT_FLOAT_EQ(camera.viewAngle, 40);

  engine::tweenViewAngle(camera, 73, 1);
  // Two frames get the second tween under way before its camera is destroyed. The empty log then
  // shows that it ended without a complaint.
  engine_.frames(2);
  engine_.scene().destroy(eye);
  engine_.advance(1);
  EXPECT_TRUE(engine::Log::entries().empty());
}
