#include "platform/support/random.h"

#include <cmath>

namespace platform {

double Random::Next() {
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double Random::RealBetween(double a, double b) {
  const double r = Next();
  return b > a ? a + r * (b - a) : b + r * (a - b);
}

int32_t Random::IntBetween(int32_t a, int32_t b) {
  const double r = Next();
  // The difference is formed in 64 bits so that extreme bounds cannot overflow.
  const int64_t d = int64_t{b} - int64_t{a};
  if (d > 0) {
    return static_cast<int32_t>(a +
                                static_cast<int64_t>(std::trunc(r * static_cast<double>(d + 1))));
  }
  return static_cast<int32_t>(b + static_cast<int64_t>(std::trunc(r * static_cast<double>(1 - d))));
}

}  // namespace platform
