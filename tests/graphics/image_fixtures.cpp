#include "tests/graphics/image_fixtures.h"

namespace graphics_test {

using namespace platform::graphics;

ImageRef MakeImage(const ImageSpec& spec) {
  Picture picture{spec.width, spec.height, spec.hasAlpha, spec.texels};
  const CellSelection cells{spec.cellWidth > 0 ? spec.cellWidth : spec.width,
                            spec.cellHeight > 0 ? spec.cellHeight : spec.height, spec.first,
                            spec.count};
  return BuildImage(std::move(picture), cells,
                    LoadSettings{spec.flags, spec.maskColor, spec.centredHandle});
}

uint32_t TexelColor(int k) {
  return 0xFF000000u | static_cast<uint32_t>((k + 1) * 40 % 256) << 16 |
         static_cast<uint32_t>((k + 3) * 70 % 256) << 8 | static_cast<uint32_t>((k * 25 + 5) % 256);
}

}  // namespace graphics_test
