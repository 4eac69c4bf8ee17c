/*
 * Turns recipes into finished images for tests, a zero cell size standing for the picture's own
 * width or height.
 */
#include "tests/graphics/image_fixtures.h"

namespace graphics_test {

using namespace platform::graphics;

ImageRef MakeImage(const ImageRecipe& recipe) {
  Picture picture{recipe.width, recipe.height, recipe.hasAlpha, recipe.texels};
  const CellSelection cells{recipe.cellWidth > 0 ? recipe.cellWidth : recipe.width,
                            recipe.cellHeight > 0 ? recipe.cellHeight : recipe.height, recipe.first,
                            recipe.count};
  return BuildImage(std::move(picture), cells,
                    LoadSettings{recipe.flags, recipe.maskColor, recipe.centredHandle});
}

// Since 25 is odd, the blue byte alone differs across any 256 successive k; k = 0 gives
// 0xFF28D205.
uint32_t TexelColor(int k) {
  return 0xFF000000u | static_cast<uint32_t>((k + 1) * 40 % 256) << 16 |
         static_cast<uint32_t>((k + 3) * 70 % 256) << 8 | static_cast<uint32_t>((k * 25 + 5) % 256);
}

}  // namespace graphics_test
