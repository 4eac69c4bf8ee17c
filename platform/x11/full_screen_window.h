#pragma once
// The full-screen display: an override-redirect window over the primary monitor, every other
// monitor under a plain black one, keyboard and pointer grabbed. Its input arrives as events
// without a source, with pointer positions in the primary window's pixels.
#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/window_system.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/display_power.h"
#include "platform/x11/frame_presenter.h"
#include "platform/x11/input_translator.h"
#include "platform/x11/monitor_layout.h"
#include "platform/x11/vertical_blank.h"

namespace platform::x11 {

class FullScreenWindow : public FullScreenDisplay, private WindowEventHandler {
 public:
  // None when frames cannot be shown in the screen's visual.
  static std::unique_ptr<FullScreenWindow> Open(DisplayConnection& connection, EventQueue& queue,
                                                const MonitorLayout& monitors, int width,
                                                int height);
  ~FullScreenWindow() override;

  graphics::Surface& DrawingSurface() override { return surface_; }
  void HidePointer() override;
  int32_t TakeKeyPressCount(int32_t keyCode) override;
  bool CanWaitForVerticalBlank() const override { return verticalBlank_ != nullptr; }
  void Present(bool afterVerticalBlank) override;
  // Not while the monitors sleep (DPMS) or other windows cover the primary window whole.
  bool CanBeSeen() override;

 private:
  FullScreenWindow(DisplayConnection& connection, EventQueue& queue, const MonitorLayout& monitors,
                   int width, int height);
  Window CoverWindow(const Monitor& monitor, int width, int height);
  void GrabInput();
  void HandleEvent(const XEvent& event) override;
  void HandleWindowGone(Window window) override;

  DisplayConnection& connection_;
  EventQueue& queue_;
  Monitor primary_;
  Window window_;
  std::vector<Window> blackWindows_;
  graphics::Surface surface_;
  FramePresenter presenter_;
  InputTranslator input_;
  std::unique_ptr<VerticalBlankWaiter> verticalBlank_;
  Cursor blankCursor_ = 0;
  DisplayPower power_;
  bool fullyObscured_ = false;
};

}  // namespace platform::x11
