#pragma once
// Small PNG files made in memory with libpng's writer, in whatever stored format a test needs.
#include <cstdint>
#include <vector>

namespace graphics_test {

struct PngRecipe {
  int width = 1;
  int height = 1;
  int bitDepth = 8;
  int colorType = 2;  // PNG_COLOR_TYPE_RGB
  bool interlaced = false;
  // Raw rows exactly as stored: packed samples, 16-bit samples big-endian.
  std::vector<uint8_t> rows;
  std::vector<uint8_t> paletteRgb;    // palette pictures: 3 bytes per entry
  std::vector<uint8_t> transparency;  // the tRNS chunk's alphas (palette pictures)
  // Adds a gAMA chunk of 0.2: a decoder that applied gamma would change every sample.
  bool oddGamma = false;
};

std::vector<uint8_t> EncodePng(const PngRecipe& recipe);

// A signature, an IHDR (8-bit RGB) claiming this size and an IEND: no image data at all. Written
// by hand because libpng's writer refuses sizes that a reader must refuse too.
std::vector<uint8_t> HeaderOnlyPng(uint32_t width, uint32_t height);

}  // namespace graphics_test
