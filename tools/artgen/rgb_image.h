#pragma once
// The finished 8-bit RGB picture, row by row without padding: what the PNG writer stores.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;  // width * height * 3

  RgbImage(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 3) {}

  uint8_t* Pixel(int x, int y) { return &bytes[(static_cast<std::size_t>(y) * width + x) * 3]; }
  const uint8_t* Pixel(int x, int y) const {
    return &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

}  // namespace artgen
