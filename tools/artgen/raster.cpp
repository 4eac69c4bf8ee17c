/*
 * Creates the canvas with one fill colour and mixes a new colour into a pixel by opacity.
 */
#include "tools/artgen/raster.h"

namespace artgen {

Raster::Raster(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Raster::Blend(int x, int y, Colour colour, float opacity) {
  Colour& pixel = At(x, y);
  pixel = Lerp(pixel, colour, opacity);
}

}  // namespace artgen
