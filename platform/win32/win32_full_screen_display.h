#pragma once
// The full-screen display: a borderless topmost window over the primary monitor.
#include <map>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/graphics/surface.h"
#include "platform/win32/window_class.h"
#include "platform/window_system.h"

namespace platform::win32 {

class Win32FullScreenDisplay : public FullScreenDisplay, private MessageTarget {
 public:
  Win32FullScreenDisplay(EventQueue& queue, const FullScreenRequest& request);
  ~Win32FullScreenDisplay() override;

  bool Created() const { return window_ != nullptr; }

  // The primary monitor alone for now.
  std::vector<FullScreenMonitor> Monitors() override {
    return {{{0, 0, surface_.Width(), surface_.Height()}, &surface_}};
  }
  bool TakeLayoutChange() override { return false; }
  void HidePointer() override;
  int32_t TakeKeyPressCount(int32_t keyCode) override;
  bool CanWaitForVerticalBlank() const override { return vsyncWorks_; }
  void Present(bool afterVerticalBlank) override;
  // Not while the system has switched the display off to save power (dimmed still counts as on).
  bool CanBeSeen() override { return !displayOff_; }
  bool MonitorCanBeSeen(std::size_t) override { return !displayOff_; }

 private:
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;

  EventQueue& queue_;
  graphics::Surface surface_;
  std::map<int32_t, int32_t> keyPresses_;
  bool vsyncWorks_ = false;
  HWND window_ = nullptr;
  HPOWERNOTIFY powerNotification_ = nullptr;
  bool displayOff_ = false;
};

}  // namespace platform::win32
