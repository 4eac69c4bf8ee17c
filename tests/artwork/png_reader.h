#pragma once
// Decodes a PNG file with libpng exactly as stored: header fields plus the raw rows, so tests
// can check both the format and every pixel.
#include <cstdint>
#include <string>
#include <vector>

namespace artwork_test {

struct DecodedPng {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
  int interlace = 0;
  std::vector<uint8_t> pixels;  // rows as stored, tightly packed

  // For 8-bit RGB pictures: the three channels of a pixel.
  const uint8_t* Rgb(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 3];
  }
};

// Throws std::runtime_error if the file is missing or not a readable PNG.
DecodedPng ReadPng(const std::string& path);

// The committed picture of that name in the source tree's gfx/ folder.
std::string ArtworkPath(const std::string& name);

}  // namespace artwork_test
