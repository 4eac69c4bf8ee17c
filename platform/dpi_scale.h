#pragma once
// Lengths laid out for a 96-dpi screen, turned into pixels of a screen of another density. Both
// backends scale the dialog's rectangles with it, so they agree on every pixel.
#include <cstdint>

namespace platform {

// The density the dialog's rectangles are given in.
constexpr int32_t kBaseDpi = 96;

// length * dpi / 96, rounded to the nearest pixel (halves away from zero).
int32_t ScaleToDpi(int32_t length, int32_t dpi);

struct PixelBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The edges are scaled, not the sizes, so that rectangles that touch at 96 dpi still touch.
PixelBox ScaleBoxToDpi(int32_t x, int32_t y, int32_t width, int32_t height, int32_t dpi);

}  // namespace platform
