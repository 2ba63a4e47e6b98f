#pragma once

#include <cstdint>
#include <random>

namespace zq {

// Uniform reals in [0, 1), from a seedable generator.
class Random {
  public:
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // 24 random bits scaled below 1, so that the result is never 1 after rounding.
    float unit() { return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f); }

  private:
    std::mt19937_64 engine_{0};
};

} // namespace zq
