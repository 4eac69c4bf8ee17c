#include "platform/win32/pixel_copy.h"

namespace platform::win32 {

void CopyPixels(HDC dc, const uint32_t* pixels, int width, int height,
                const std::vector<graphics::PixelRect>& rects) {
  const graphics::PixelRect frame{0, 0, width, height};
  for (const graphics::PixelRect& damaged : rects) {
    const graphics::PixelRect rect = graphics::Intersection(damaged, frame);
    if (graphics::IsEmpty(rect)) {
      continue;
    }
    // The rectangle's rows as a top-down DIB of full-frame stride that starts at its first row, so
    // that source row 0 is the rectangle's top row whatever the DIB orientation rules say.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rect.h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const uint32_t* firstRow = pixels + static_cast<std::size_t>(rect.y) * width;
    SetDIBitsToDevice(dc, rect.x, rect.y, static_cast<DWORD>(rect.w), static_cast<DWORD>(rect.h),
                      rect.x, 0, 0, static_cast<UINT>(rect.h), firstRow, &info, DIB_RGB_COLORS);
  }
}

void CopyAllPixels(HDC dc, const uint32_t* pixels, int width, int height) {
  CopyPixels(dc, pixels, width, height, {graphics::PixelRect{0, 0, width, height}});
}

}  // namespace platform::win32
