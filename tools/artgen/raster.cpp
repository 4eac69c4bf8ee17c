/*
 * Maps between room units and pixels for the painting code. The constructor stores the view and
 * its inverse scale once; PixelsOf multiplies by the scale to reach pixels, and RoomBounds uses
 * the inverse to get back to units. Both round outwards, so a partly covered row or column isn't
 * lost.
 */
#include "tools/artgen/raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Raster::Raster(int width, int height, View view, Colour fill)
    : width_(width),
      height_(height),
      view_(view),
      unitsPerPixel_(1.0f / view.pixelsPerUnit),
      pixels_(static_cast<std::size_t>(width) * height, fill) {}

PixelBounds Raster::PixelsOf(PixelBounds room) const {
  const float k = view_.pixelsPerUnit;
  const auto column = [&](int x) { return (static_cast<float>(x) - view_.leftUnit) * k; };
  const auto row = [&](int y) { return static_cast<float>(y) * k; };
  // A rectangle wholly off the canvas comes back with an end at or before its start, which means
  // empty.
  return {std::max(static_cast<int>(std::floor(column(room.x0))), 0),
          std::max(static_cast<int>(std::floor(row(room.y0))), 0),
          std::min(static_cast<int>(std::ceil(column(room.x1))), width_),
          std::min(static_cast<int>(std::ceil(row(room.y1))), height_)};
}

PixelBounds Raster::RoomBounds() const {
  return {static_cast<int>(std::floor(view_.leftUnit)), 0,
          static_cast<int>(std::ceil(view_.leftUnit + static_cast<float>(width_) * unitsPerPixel_)),
          static_cast<int>(std::ceil(static_cast<float>(height_) * unitsPerPixel_))};
}

int Raster::FinerOctaves() const {
  // Each doubling of density adds an octave: 2 pixels per unit give 1, while 1.8 give 0. The 0.01
  // stops a rounding error just below a power of two from losing one.
  return std::max(0, static_cast<int>(std::floor(std::log2(view_.pixelsPerUnit) + 0.01f)));
}

int Raster::Pixels(int referencePixels) const {
  return std::max(
      1, static_cast<int>(std::lround(static_cast<float>(referencePixels) * view_.pixelsPerUnit)));
}

void Raster::Blend(int x, int y, Colour colour, float opacity) {
  Colour& pixel = At(x, y);
  pixel = Lerp(pixel, colour, opacity);
}

}  // namespace artgen
