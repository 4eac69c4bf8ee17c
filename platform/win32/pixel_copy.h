#pragma once
// Copying finished pixels to a window.
#include <cstdint>
#include <vector>

#include "platform/graphics/pixel_rect.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

// Copies each rectangle of a width x height XRGB frame to the same place in the device context:
// one SetDIBitsToDevice over their extent, clipped to them.
void CopyPixels(HDC dc, const uint32_t* pixels, int width, int height,
                const std::vector<graphics::PixelRect>& rects);

// Copies the whole frame.
void CopyAllPixels(HDC dc, const uint32_t* pixels, int width, int height);

}  // namespace platform::win32
