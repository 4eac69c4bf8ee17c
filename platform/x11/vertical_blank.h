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

  // Blocks until the monitor that shows the window starts the frame `refreshes` after the one the
  // previous wait returned at (for the first wait, `refreshes` from now), or its next frame when
  // that one has begun already.
  void WaitFor(int refreshes);

 private:
  VerticalBlankWaiter(xcb_connection_t* connection, xcb_window_t window);
  // One wait for the frame counter to reach target; 0: the next frame.
  void WaitForMsc(uint64_t target);

  xcb_connection_t* connection_;
  xcb_window_t window_;
  uint32_t eventContext_;
  xcb_special_event_t* completions_;
  uint32_t serial_ = 0;
  // The frame counter the last wait returned at; 0 before the first.
  uint64_t lastMsc_ = 0;
};

}  // namespace platform::x11
