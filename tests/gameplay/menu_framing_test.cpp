// The menu pose comes nearer only on screens taller than 9:16, by just enough to keep a 9:16
// picture's height.
#include "gameplay/menu_framing.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuFraming, ComesNearerOnlyOnScreensTallerThanNineBySixteen) {
  const struct {
    const char* shape;
    float aspect, nearer;
  } cases[] = {
      {"9:16", 9.f / 16.f, 1.f},     {"9:20", 9.f / 20.f, 0.8f}, {"9:19.5", 9.f / 19.5f, 16.f / 19.5f},
      {"3:4 tablet", 3.f / 4.f, 1.f}, {"landscape", 16.f / 9.f, 1.f}, {"no screen yet", 0.f, 1.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(MenuFraming::Nearer(c.aspect), c.nearer, 1e-5f) << c.shape;
}

}  // namespace
