#pragma once
// Images and surfaces built straight from texel lists, for tests that check exact pixels.
#include <cstdint>
#include <vector>

#include "platform/graphics/image_builder.h"
#include "platform/graphics/surface.h"

namespace graphics_test {

using platform::graphics::ImageRef;

struct ImageRecipe {
  int width = 1;
  int height = 1;
  std::vector<uint32_t> texels;  // 0xAARRGGBB
  bool hasAlpha = false;
  uint32_t flags = 0;
  bool centredHandle = false;
  platform::graphics::Rgb maskColor;
  // Cells; zero means the whole picture is the one frame.
  int cellWidth = 0;
  int cellHeight = 0;
  int first = 0;
  int count = 1;
};

ImageRef MakeImage(const ImageRecipe& recipe);

// Distinct opaque colours, texel k of n.
uint32_t TexelColor(int k);

// The pixel at (x, y) of a finished frame.
inline uint32_t PixelAt(const platform::graphics::Surface& surface, int x, int y) {
  return surface.Pixels()[static_cast<std::size_t>(y) * surface.Width() + x];
}

}  // namespace graphics_test
