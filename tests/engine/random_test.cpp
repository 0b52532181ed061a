// Uniform random numbers: the same sequence for the same seed, and every draw in range,
// also between the farthest ends an int has.
#include <climits>

#include "engine/random.h"
#include "tests/engine/fixture.h"

TEST(Random, SameSeedSameSequence) {
  engine::Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const double x = a.value();
    EXPECT_EQ(x, b.value());
    differs = differs || x != c.value();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, DrawsStayInRange) {
  engine::Random random(3);
  const struct {
    int min, max;
  } cases[] = {{0, 1}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MIN, 0}, {-1, INT_MAX}, {4, 4}, {9, 2}};
  for (const auto& c : cases) {
    for (int i = 0; i < 200; ++i) {
      const int v = random.range(c.min, c.max);
      if (c.max <= c.min) {
        EXPECT_EQ(v, c.min);
      } else {
        EXPECT_GE(v, c.min);
        EXPECT_LT(v, c.max);
      }
    }
  }
  for (int i = 0; i < 200; ++i) {
    const float f = random.range(0.1f, 0.5f);
    EXPECT_GE(f, 0.1f);
    EXPECT_LE(f, 0.5f);
  }
}
