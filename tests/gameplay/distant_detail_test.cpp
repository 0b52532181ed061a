// Whether a box of dressing lies in a camera's view: shown when any of it may be seen, hidden
// only when a side of the view has all of it beyond.
#include "gameplay/distant_detail.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

TEST(DistantDetailTest, BoxInViewWhenAnyOfItMayBeSeen) {
  // At the origin looking along -z, 90 degrees both ways: the view is |x|, |y| <= depth.
  const engine::Mat4 viewProjection =
      glm::perspective(glm::radians(90.f), 1.f, 0.1f, 50.f) * glm::lookAt(engine::Vec3(0.f), {0.f, 0.f, -1.f}, {0.f, 1.f, 0.f});
  struct Case {
    const char* what;
    engine::Vec3 low, high;
    bool seen;
  } cases[] = {
      {"straight ahead", {-1.f, -1.f, -6.f}, {1.f, 1.f, -4.f}, true},
      {"over the left edge", {-7.f, -1.f, -5.f}, {-4.5f, 1.f, -4.f}, true},
      {"just beyond the left edge", {-7.f, -1.f, -5.f}, {-5.5f, 1.f, -5.f}, false},
      {"beyond the right edge", {6.f, -1.f, -5.f}, {8.f, 1.f, -4.f}, false},
      {"above the view", {-1.f, 6.f, -5.f}, {1.f, 8.f, -4.f}, false},
      {"behind the camera", {-1.f, -1.f, 2.f}, {1.f, 1.f, 4.f}, false},
      {"past the far plane", {-1.f, -1.f, -80.f}, {1.f, 1.f, -60.f}, false},
      {"around the camera", {-2.f, -2.f, -2.f}, {2.f, 2.f, 2.f}, true},
      // Each corner beyond some side, but not all beyond one: it spans the view.
      {"across the whole view", {-20.f, -0.5f, -5.f}, {20.f, 0.5f, -4.f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(DistantDetail::InView(viewProjection, c.low, c.high), c.seen) << c.what;
}

}  // namespace
