#pragma once
// A floating-point canvas in linear light: the photograph is painted, lit and blurred here before
// it is developed into 8-bit pixels.
#include <cstddef>
#include <vector>

#include "tools/artgen/colour.h"

namespace artgen {

class Raster {
 public:
  Raster(int width, int height, Colour fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }

  Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Colour& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Paints `colour` over the pixel with the given opacity (0..1).
  void Blend(int x, int y, Colour colour, float opacity);

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace artgen
