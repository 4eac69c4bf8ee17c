#pragma once
// Stores an 8-bit RGB picture as a non-interlaced PNG (colour type 2, no alpha) through libpng.
#include <string>

#include "tools/artgen/rgb_image.h"

namespace artgen {

enum class ColourTagging {
  kNone,        // raw values, e.g. a sheet whose key colour must be read back exactly
  kSrgbGamma22  // gAMA and cHRM chunks saying the values are sRGB-like, gamma 2.2
};

// Throws std::runtime_error if the file cannot be written.
void WritePng(const std::string& path, const RgbImage& image, ColourTagging tagging);

}  // namespace artgen
