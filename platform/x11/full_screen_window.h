#pragma once
// The full-screen display: an override-redirect window over each monitor, each with its own
// surface, above a black one over the whole screen (so that neither a gap between monitors nor
// an area the screen grows by shows the desktop), keyboard and pointer grabbed. It follows the
// monitors as RandR reports changes, and raises itself again whenever another window is mapped or
// restacked. It cannot be seen while the monitors sleep (DPMS); a monitor whose window other
// windows cover whole is not presented. Its input arrives as events without a source, with pointer
// positions in root coordinates, one space over all monitors.
#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/linux/lock_handover.h"
#include "platform/window_system.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/display_power.h"
#include "platform/x11/input_translator.h"
#include "platform/x11/monitor_window.h"
#include "platform/x11/vertical_blank.h"

namespace platform::x11 {

class FullScreenWindow : public FullScreenDisplay, private WindowEventHandler {
 public:
  // None when frames cannot be shown in the screen's visual. lockHandover: where input ending the
  // run waits for the session's lock; may be null.
  static std::unique_ptr<FullScreenWindow> Open(DisplayConnection& connection, EventQueue& queue,
                                                LockHandover* lockHandover);
  ~FullScreenWindow() override;

  std::vector<FullScreenMonitor> Monitors() override;
  bool TakeLayoutChange() override;
  void HidePointer() override;
  int32_t TakeKeyPressCount(int32_t keyCode) override;
  bool CanWaitForVerticalBlank() const override { return verticalBlank_ != nullptr; }
  void Present(bool afterVerticalBlank) override;
  bool CanBeSeen() override;
  bool MonitorCanBeSeen(std::size_t monitor) override;
  // The grabs go first: a locker cannot lock while another client holds the keyboard.
  void HandOverAfterInput() override;

 private:
  FullScreenWindow(DisplayConnection& connection, EventQueue& queue, LockHandover* lockHandover);
  void FollowMonitors();
  void CoverWholeScreen();
  void KeepOnTop();
  bool IsOurs(Window window) const;
  void GrabInput();
  void HandleEvent(const XEvent& event) override;
  void HandleRootEvent(const XEvent& event);
  void HandleWindowGone(Window window) override;
  void PostTerminate();

  DisplayConnection& connection_;
  EventQueue& queue_;
  LockHandover* lockHandover_;
  int randrEventBase_ = -1;
  Window backdrop_;
  std::vector<std::unique_ptr<MonitorWindow>> monitors_;
  InputTranslator input_;
  std::unique_ptr<VerticalBlankWaiter> verticalBlank_;
  Cursor blankCursor_ = 0;
  bool layoutChanged_ = false;
  DisplayPower power_;
};

}  // namespace platform::x11
