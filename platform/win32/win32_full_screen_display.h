#pragma once
// The full-screen display: one borderless topmost window over the whole virtual screen, so that no
// monitor and no gap between monitors shows the desktop, with one drawing surface per monitor
// presented at that monitor's place. Input anywhere on it arrives as the display's events.
#include <map>
#include <memory>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/graphics/surface.h"
#include "platform/win32/vertical_blank.h"
#include "platform/win32/window_class.h"
#include "platform/window_system.h"

namespace platform::win32 {

class Win32FullScreenDisplay : public FullScreenDisplay, private MessageTarget {
 public:
  Win32FullScreenDisplay(EventQueue& queue, const FullScreenRequest& request);
  ~Win32FullScreenDisplay() override;

  bool Created() const { return window_ != nullptr; }

  std::vector<FullScreenMonitor> Monitors() override;
  bool TakeLayoutChange() override;
  void HidePointer() override;
  int32_t TakeKeyPressCount(int32_t keyCode) override;
  bool CanWaitForVerticalBlank() const override { return vsyncWorks_; }
  int32_t RefreshHz() override { return refreshHz_; }
  void Present(int32_t refreshes) override;
  // Not while the system has switched the display off to save power (dimmed still counts as on).
  bool CanBeSeen() override { return !displayOff_; }
  bool MonitorCanBeSeen(std::size_t) override { return !displayOff_; }

 private:
  // One monitor: its rectangle in screen coordinates and the pixels shown there.
  struct MonitorSurface {
    WindowEdges edges;
    graphics::Surface surface;
  };

  // Puts the window over the virtual screen and gives every monitor a surface of its size; a
  // monitor whose rectangle is unchanged keeps its surface. Notes whether anything changed.
  void LayOut();
  // Copies each monitor's rectangles to its place in the window.
  void CopyToWindow(HDC dc, const MonitorSurface& monitor,
                    const std::vector<graphics::PixelRect>& rects) const;
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;

  EventQueue& queue_;
  WindowEdges virtualScreen_;
  std::vector<std::unique_ptr<MonitorSurface>> monitors_;
  bool layoutChanged_ = false;
  std::map<int32_t, int32_t> keyPresses_;
  bool vsyncWorks_ = false;
  CompositorRefreshes compositor_;
  RefreshWaits refreshWaits_;
  // The primary's, as the desktop reported it at the last layout.
  int32_t refreshHz_ = 0;
  HWND window_ = nullptr;
  HPOWERNOTIFY powerNotification_ = nullptr;
  bool displayOff_ = false;
};

}  // namespace platform::win32
