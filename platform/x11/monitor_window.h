#pragma once
// One monitor's part of the full-screen display: an override-redirect window at the monitor's
// place and size, black until drawn on, with a surface of that size and its presenter. Its events
// go to whoever the owner registers for its handle.
#include <X11/Xlib.h>

#include <vector>

#include "platform/graphics/surface.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/frame_presenter.h"
#include "platform/x11/monitor_layout.h"

namespace platform::x11 {

// An override-redirect window over the rectangle, black until drawn on; not mapped yet.
Window CreateCoverWindow(DisplayConnection& connection, const Monitor& rectangle, long eventMask,
                         Cursor cursor);

class MonitorWindow {
 public:
  // Mapped and raised at once; eventMask: the events the window selects.
  MonitorWindow(DisplayConnection& connection, const Monitor& monitor, long eventMask,
                Cursor cursor);
  ~MonitorWindow();
  MonitorWindow(const MonitorWindow&) = delete;
  MonitorWindow& operator=(const MonitorWindow&) = delete;

  const Monitor& Place() const { return monitor_; }
  Window Handle() const { return window_; }
  graphics::Surface& DrawingSurface() { return surface_; }
  void SetCursor(Cursor cursor);
  // The window was exposed: the next present copies the whole surface.
  void RepaintAllNext() { presenter_.RepaintAllNext(); }
  // Before the surface draws a frame: the server has read the last one.
  void AwaitRead() { presenter_.AwaitRead(); }
  // Shows the damaged rectangles of the surface's finished frame.
  void Present(const std::vector<graphics::PixelRect>& damaged);
  // Whether other windows cover this one whole, as its visibility notifications tell.
  bool FullyObscured() const { return fullyObscured_; }
  void SetFullyObscured(bool obscured) { fullyObscured_ = obscured; }

 private:
  DisplayConnection& connection_;
  Monitor monitor_;
  Window window_;
  graphics::Surface surface_;
  FramePresenter presenter_;
  bool fullyObscured_ = false;
};

}  // namespace platform::x11
