#pragma once
// Shows a surface's finished frames in an X window. Where the server shares memory with us and
// stores pixels as the surface does, the surface draws straight into the shared-memory image the
// server reads, and presenting only names the damaged rectangles (XShmPutImage). Other visuals
// (16 and 30 bits) get the damaged rectangles converted into that image; without shared memory (a
// remote display) the frame goes over the connection with XPutImage.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <optional>
#include <vector>

#include "platform/graphics/pixel_rect.h"
#include "platform/graphics/surface.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/x_connection.h"

namespace platform::x11 {

// Whether frames can be shown in a window of this visual and depth.
bool CanPresentTo(Display* display, const Visual* visual, int depth);

class FramePresenter {
 public:
  // The window's visual and depth must pass CanPresentTo; the surface must outlive the presenter
  // and keep its size while it lives (a Resize gives lent memory back).
  FramePresenter(XConnection& connection, Window window, Visual* visual, int depth,
                 graphics::Surface& surface);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // The next Present shows the whole surface (the window was exposed).
  void RepaintAllNext() { repaintAll_ = true; }
  // Shows the damaged rectangles of the surface's finished frame. With shared memory the server
  // reads the pixels later, so AwaitRead must come before the surface draws the next frame.
  void Present(const std::vector<graphics::PixelRect>& damaged);
  // Returns once the server has read the last present's shared pixels. It usually has: its
  // completion event arrived with the other events while the program waited for the next tick,
  // so this costs no round trip.
  void AwaitRead();

 private:
  bool AttachSharedImage();
  void DropSharedImage();
  // Limits the drawing of gc_ to the rectangles.
  void SetClip(const std::vector<graphics::PixelRect>& rects);
  // Converts the rectangles of the surface into image, in the window's pixel format.
  void Convert(const std::vector<graphics::PixelRect>& rects, XImage& image) const;

  XConnection& connection_;
  Window window_;
  Visual* visual_;
  int depth_;
  PixelFormat format_;
  graphics::Surface& surface_;
  int width_;
  int height_;
  GC gc_;
  XShmSegmentInfo segment_{};
  XImage* sharedImage_ = nullptr;
  bool attached_ = false;
  // The surface draws into the shared image.
  bool lent_ = false;
  // Without shared memory, for visuals that need conversion: the converted frame.
  std::vector<char> converted_;
  // Scratch: the damage as the server's rectangles.
  std::vector<XRectangle> clip_;
  bool repaintAll_ = true;
  // The request number of the last present that reads shared memory, while it may be unread.
  std::optional<unsigned long> unreadPut_;
};

}  // namespace platform::x11
