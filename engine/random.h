#pragma once
// Uniform random numbers, seedable, with the same sequence on every platform
// (no standard distributions, whose output differs between library versions).
#include <cstdint>
#include <random>

#include "engine/service.h"

namespace engine {

class Random : public Service {
 public:
  explicit Random(uint32_t seed = 12345) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  double value() { return double(gen_() >> 5) * (1.0 / 134217728.0); }  // [0, 1)
  // [min, max] for floats, [min, max) for integers.
  float range(float min, float max) { return min + float(value()) * (max - min); }
  int range(int min, int max) {
    if (max <= min) return min;
    // The span is taken in 64 bits: between far-apart ends it does not fit an int.
    const auto span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(uint64_t(uint32_t(gen_())) % span));
  }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
