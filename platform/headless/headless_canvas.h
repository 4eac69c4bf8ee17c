#pragma once
// A canvas of the headless window system: presents land on its record's in-memory screen.
#include "platform/graphics/surface.h"
#include "platform/headless/headless_records.h"

namespace platform {

class HeadlessCanvas : public Canvas {
 public:
  HeadlessCanvas(CanvasRecord& record, int surfaceWidth, int surfaceHeight)
      : record_(record), surface_(surfaceWidth, surfaceHeight) {
    record_.object = this;
  }
  ~HeadlessCanvas() override { record_.object = nullptr; }
  HeadlessCanvas(const HeadlessCanvas&) = delete;
  HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

  graphics::Surface& DrawingSurface() override { return surface_; }
  void RequestRedraw() override { record_.redrawRequested = true; }
  void Present() override { record_.screen.Present(surface_); }

  // A new, blank surface of the new size in the same place, so that a surface the program made its
  // drawing target stays valid.
  void ResizeSurface(int width, int height) { surface_ = graphics::Surface(width, height); }

 private:
  CanvasRecord& record_;
  graphics::Surface surface_;
};

}  // namespace platform
