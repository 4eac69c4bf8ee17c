#pragma once
// Saving finished frames: an XRGB pixel buffer written as an 8-bit RGB PNG file.
#include <cstdint>
#include <string>

namespace platform::graphics {

// Writes width x height pixels (0x00RRGGBB, row by row, no padding) to path. False when the file
// cannot be written or the size is not positive.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace platform::graphics
