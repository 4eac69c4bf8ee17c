#include "platform/win32/pixel_copy.h"

#include <cstring>

namespace platform::win32 {
namespace {

void CopyRect(HDC dc, const uint32_t* pixels, int width, const graphics::PixelRect& rect) {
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

// A region of the rectangles, or none when the system cannot make one.
HRGN RegionOf(const std::vector<RECT>& rects, const graphics::PixelRect& extent) {
  std::vector<char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  auto* region = reinterpret_cast<RGNDATA*>(data.data());
  region->rdh.dwSize = sizeof(RGNDATAHEADER);
  region->rdh.iType = RDH_RECTANGLES;
  region->rdh.nCount = static_cast<DWORD>(rects.size());
  region->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  region->rdh.rcBound = RECT{extent.x, extent.y, graphics::Right(extent), graphics::Bottom(extent)};
  std::memcpy(region->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region);
}

}  // namespace

void CopyPixels(HDC dc, const uint32_t* pixels, int width, int height,
                const std::vector<graphics::PixelRect>& rects) {
  const graphics::PixelRect frame{0, 0, width, height};
  std::vector<RECT> clip;
  graphics::PixelRect extent;
  for (const graphics::PixelRect& damaged : rects) {
    const graphics::PixelRect rect = graphics::Intersection(damaged, frame);
    if (!graphics::IsEmpty(rect)) {
      clip.push_back(RECT{rect.x, rect.y, graphics::Right(rect), graphics::Bottom(rect)});
      extent = graphics::BoundingUnion(extent, rect);
    }
  }
  if (clip.size() <= 1) {
    if (!clip.empty()) {
      CopyRect(dc, pixels, width, extent);
    }
    return;
  }
  // Damage comes as many small rectangles (the rows each gift covers): one copy over their
  // extent, clipped to them, is one call instead of one per rectangle.
  const HRGN region = RegionOf(clip, extent);
  const int saved = region != nullptr ? SaveDC(dc) : 0;
  if (saved == 0 || ExtSelectClipRgn(dc, region, RGN_AND) == ERROR) {
    for (const RECT& rect : clip) {
      CopyRect(
          dc, pixels, width,
          graphics::PixelRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    }
  } else {
    CopyRect(dc, pixels, width, extent);
  }
  if (saved != 0) {
    RestoreDC(dc, saved);
  }
  if (region != nullptr) {
    DeleteObject(region);
  }
}

void CopyAllPixels(HDC dc, const uint32_t* pixels, int width, int height) {
  CopyPixels(dc, pixels, width, height, {graphics::PixelRect{0, 0, width, height}});
}

}  // namespace platform::win32
