#pragma once
// Waiting for a window's next vertical blank through the Present extension (PresentNotifyMSC),
// on the Xlib connection's own XCB connection.
#include <X11/Xlib.h>
#include <xcb/present.h>

#include <cstdint>
#include <memory>

namespace platform::x11 {

class VerticalBlankWaiter {
 public:
  // None when the server offers no Present extension.
  static std::unique_ptr<VerticalBlankWaiter> Create(Display* display, Window window);
  ~VerticalBlankWaiter();
  VerticalBlankWaiter(const VerticalBlankWaiter&) = delete;
  VerticalBlankWaiter& operator=(const VerticalBlankWaiter&) = delete;

  // Blocks until the monitor that shows the window starts its next frame.
  void WaitForNext();

 private:
  VerticalBlankWaiter(xcb_connection_t* connection, xcb_window_t window);

  xcb_connection_t* connection_;
  xcb_window_t window_;
  uint32_t eventContext_;
  xcb_special_event_t* completions_;
  uint32_t serial_ = 0;
};

}  // namespace platform::x11
