/*
 * Keeps the picture last presented and patches it with the damaged parts of each new frame,
 * counting presents as it goes.
 */
#include "platform/headless/headless_screen.h"

#include <algorithm>
#include <cstddef>

namespace platform {

void HeadlessScreen::Present(const uint32_t* pixels, int width, int height,
                             const std::vector<graphics::PixelRect>& damaged) {
  ++presents_;
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    // The old pixels have no place in a frame of another size, so damaged is ignored; a first
    // frame takes this path from 0 by 0.
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    return;
  }
  const graphics::PixelRect whole{0, 0, width, height};
  for (const graphics::PixelRect& rect : damaged) {
    // Clipping keeps a rectangle that reaches past the frame from indexing outside either buffer.
    const graphics::PixelRect clipped = graphics::Intersection(rect, whole);
    for (int y = clipped.y; y < graphics::Bottom(clipped); ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width + clipped.x;
      std::copy(pixels + row, pixels + row + clipped.w, pixels_.begin() + row);
    }
  }
}

void HeadlessScreen::Present(graphics::Surface& surface) {
  const std::vector<graphics::PixelRect> damaged = surface.FinishFrame();
  mostCommands_ = std::max(mostCommands_, surface.LastFrameWork().commands);
  Present(surface.Pixels(), surface.Width(), surface.Height(), damaged);
}

}  // namespace platform
