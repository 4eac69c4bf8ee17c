#pragma once
// The program's random generator: one stream of uniform reals in [0, 1), seeded once from a 32-bit
// integer, with the two draw formulas the animation relies on.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint32_t seed = 0) { Seed(seed); }

  void Seed(uint32_t seed) { engine_.seed(seed); }

  // A uniform real in [0, 1) with 53 random bits: the same sequence on every compiler and system.
  double Next();

  // A real in the half-open range from the smaller to the larger bound, the larger excluded.
  double RealBetween(double a, double b);
  // An integer between a and b, both bounds included.
  int32_t IntBetween(int32_t a, int32_t b);

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
