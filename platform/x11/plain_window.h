#pragma once
// A toolkit window without title bar, border or frame, created unmapped: the preview's own window,
// which later becomes a child of the host's. A close request to it, or the end of it or of the
// host it was put into, raises window close with the window as source.
#include <X11/Xlib.h>

#include <memory>

#include "platform/events/event_queue.h"
#include "platform/window_system.h"
#include "platform/x11/display_connection.h"

namespace platform::x11 {

class PlainWindow : public ToolkitWindow, public WindowEventHandler {
 public:
  PlainWindow(DisplayConnection& connection, EventQueue& queue, const std::string& title, int x,
              int y, int width, int height);
  ~PlainWindow() override;

  NativeHandle Handle() const override { return static_cast<NativeHandle>(window_); }
  // Where it was put: it has no frame, and it is not moved by anyone but the program.
  WindowEdges OuterRect() const override { return {x_, y_, x_ + width_, y_ + height_}; }
  void MoveClientTo(int32_t x, int32_t y) override;
  // Reparents the window into the host at its own position, shows it there and watches the host;
  // a host that does not exist closes the window at once.
  void BecomeVisibleChildOf(Window host);

 private:
  void HandleEvent(const XEvent& event) override;
  void HandleWindowGone(Window window) override;
  void PostClose();

  DisplayConnection& connection_;
  EventQueue& queue_;
  Window window_;
  Window host_ = 0;
  int x_;
  int y_;
  int width_;
  int height_;
};

}  // namespace platform::x11
