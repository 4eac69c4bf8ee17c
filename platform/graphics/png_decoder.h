#pragma once
// PNG decoding from memory into 8-bit ARGB texels, through libpng's low-level reader so that no
// gamma or colour-profile correction ever touches the samples.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::graphics {

// A decoded picture: texels 0xAARRGGBB row by row. Pictures without an alpha channel (and without
// a transparency chunk) have every alpha at 255 and hasAlpha false.
struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<uint32_t> texels;
};

// Pictures larger than this are refused before any pixel memory is taken.
struct PictureLimits {
  uint32_t maxSide = 16384;
  uint64_t maxPixels = uint64_t{1} << 26;
};

// Nothing when the bytes are not a complete, valid PNG within the limits.
std::optional<Picture> DecodePng(const uint8_t* data, std::size_t size,
                                 const PictureLimits& limits = PictureLimits{});

}  // namespace platform::graphics
