#pragma once
// A canvas in an X window: either a child window of our own (the preview's), or a window another
// program owns (the X11 saver daemon's), whose size it follows and whose input it leaves alone.
#include <X11/Xlib.h>

#include <memory>

#include "platform/graphics/surface.h"
#include "platform/window_system.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/frame_presenter.h"
#include "platform/x11/input_translator.h"
#include "platform/x11/paint_requests.h"

namespace platform::x11 {

class WindowCanvas : public Canvas, private WindowEventHandler {
 public:
  struct Context {
    DisplayConnection& connection;
    EventQueue& queue;
    PaintRequests& paints;
  };

  // A visible child window of parent; a border takes 2 pixels off each side of the surface.
  static std::unique_ptr<WindowCanvas> CreateChild(const Context& context, Window parent, int x,
                                                   int y, int width, int height, bool bordered);
  // Over the whole of a foreign window; none when it does not exist or cannot show our frames.
  static std::unique_ptr<WindowCanvas> Attach(const Context& context, Window window);
  ~WindowCanvas() override;

  graphics::Surface& DrawingSurface() override { return surface_; }
  void RequestRedraw() override;
  void Present() override;

 private:
  WindowCanvas(const Context& context, Window window, bool owned,
               const XWindowAttributes& attributes);
  void HandleEvent(const XEvent& event) override;
  void HandleWindowGone(Window window) override;
  void FollowSize(int width, int height);
  void Post(int32_t id, int32_t x = 0, int32_t y = 0);

  Context context_;
  Window window_;
  bool owned_;
  Visual* visual_;
  int depth_;
  graphics::Surface surface_;
  std::unique_ptr<FramePresenter> presenter_;
  std::unique_ptr<InputTranslator> input_;  // own windows only: the daemon owns its input
};

}  // namespace platform::x11
