#pragma once
// Copies finished frames into an X window: through a shared-memory image (XShmPutImage) per
// damaged rectangle, or with XPutImage where shared memory cannot be attached (a remote display).
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <vector>

#include "platform/graphics/pixel_rect.h"
#include "platform/graphics/surface.h"
#include "platform/x11/display_connection.h"

namespace platform::x11 {

// Whether a window's pixels can be written straight from 0x00RRGGBB surface pixels.
bool HoldsSurfacePixels(const Visual* visual, int depth);

class FramePresenter {
 public:
  // The window's visual must hold surface pixels; width and height are the surface's.
  FramePresenter(DisplayConnection& connection, Window window, Visual* visual, int depth, int width,
                 int height);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // The next Present copies the whole surface (the window was exposed).
  void RepaintAllNext() { repaintAll_ = true; }
  // Copies the damaged rectangles of the surface's finished frame and waits until the server has
  // read them.
  void Present(const graphics::Surface& surface, const std::vector<graphics::PixelRect>& damaged);

 private:
  bool AttachSharedImage();
  void DropSharedImage();

  DisplayConnection& connection_;
  Window window_;
  Visual* visual_;
  int depth_;
  int width_;
  int height_;
  GC gc_;
  XShmSegmentInfo segment_{};
  XImage* sharedImage_ = nullptr;
  bool attached_ = false;
  bool repaintAll_ = true;
};

}  // namespace platform::x11
