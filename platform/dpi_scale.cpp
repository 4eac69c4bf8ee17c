/*
 * Scales lengths and boxes in integer arithmetic, rounding each edge once.
 */
#include "platform/dpi_scale.h"

namespace platform {

int32_t ScaleToDpi(int32_t length, int32_t dpi) {
  // Widened before multiplying, since the product can exceed 32 bits; 3 at 120 dpi gives (360 +
  // 48) / 96 = 4.
  const int64_t product = int64_t{length} * dpi;
  const int64_t half = kBaseDpi / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / kBaseDpi
                                           : (product - half) / kBaseDpi);
}

PixelBox ScaleBoxToDpi(int32_t x, int32_t y, int32_t width, int32_t height, int32_t dpi) {
  const int32_t left = ScaleToDpi(x, dpi);
  const int32_t top = ScaleToDpi(y, dpi);
  return {left, top, ScaleToDpi(x + width, dpi) - left, ScaleToDpi(y + height, dpi) - top};
}

}  // namespace platform
