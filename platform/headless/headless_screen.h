#pragma once
// An in-memory screen area (a canvas's, the full-screen display's): finished frames land on it
// rectangle by rectangle, as a system backend copies them to its window.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/pixel_rect.h"
#include "platform/graphics/surface.h"

namespace platform {

class HeadlessScreen {
 public:
  // Copies the damaged rectangles of a finished frame (all of it when the frame's size differs from
  // the screen's).
  void Present(const uint32_t* pixels, int width, int height,
               const std::vector<graphics::PixelRect>& damaged);
  // Finishes the surface's frame and presents it.
  void Present(graphics::Surface& surface);

  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int PresentCount() const { return presents_; }
  // The most draw commands any frame finished by Present(Surface&) held.
  std::size_t MostCommandsInAFrame() const { return mostCommands_; }

 private:
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  int presents_ = 0;
  std::size_t mostCommands_ = 0;
};

}  // namespace platform
