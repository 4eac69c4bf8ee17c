#pragma once
// The full-screen display on Wayland: one OutputSurface per output, the primary's first, following
// outputs as they are added, removed or rescaled, and dropping a surface the compositor closes.
// The primary output's frame callbacks pace the presents. An output whose callback has been
// outstanding for a while (asleep, or hidden) is not drawn; while none can be seen the run idles.
// Only the primary output's surface takes the keyboard. Where the keyboard is elsewhere, the
// compositor's idle signal ends the run at the next input.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/linux/lock_handover.h"
#include "platform/timer/millisecond_clock.h"
#include "platform/wayland/idle/idle_signal.h"
#include "platform/wayland/logic/idle_backstop.h"
#include "platform/wayland/output_surface.h"
#include "platform/wayland/seat_input.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/window_system.h"

namespace platform::wayland {

class FullScreenSurfaces : public FullScreenDisplay, private OutputObserver {
 public:
  // None when the compositor offers neither shell, or no output ever gets configured.
  // lockHandover: where input ending the run waits for the session's lock; may be null.
  static std::unique_ptr<FullScreenSurfaces> Open(WaylandConnection& connection, EventQueue& queue,
                                                  MillisecondClock& clock,
                                                  LockHandover* lockHandover);
  ~FullScreenSurfaces() override;

  std::vector<FullScreenMonitor> Monitors() override;
  bool TakeLayoutChange() override;
  // Done at every pointer enter.
  void HidePointer() override {}
  int32_t TakeKeyPressCount(int32_t keyCode) override { return input_.TakeKeyPressCount(keyCode); }
  bool CanWaitForVerticalBlank() const override { return true; }
  bool CanBeSeen() override;
  bool MonitorCanBeSeen(std::size_t monitor) override;
  void Present(bool afterVerticalBlank) override;
  // The keyboard is given up first, for a locker that is no session-lock client.
  void HandOverAfterInput() override;

 private:
  FullScreenSurfaces(WaylandConnection& connection, EventQueue& queue, MillisecondClock& clock,
                     LockHandover* lockHandover);
  void OutputDescribed(WaylandOutput& output) override;
  void OutputRemoved(WaylandOutput& output) override;
  // The ready surfaces, the primary first: what Monitors() reports.
  std::vector<OutputSurface*> Shown() const;
  void DropClosed();
  // The primary output (the one at the origin, as Shown() puts first) as the outputs are now.
  void GiveKeyboardToPrimary();
  void WaitForFrame(uint32_t globalName);

  WaylandConnection& connection_;
  EventQueue& queue_;
  MillisecondClock& clock_;
  LockHandover* lockHandover_;
  std::vector<std::unique_ptr<OutputSurface>> surfaces_;
  // What Monitors() last reported; a change in it is a layout change.
  std::vector<OutputSurface*> reported_;
  std::vector<WindowEdges> reportedRects_;
  // A rescale may keep an output's pixel size yet replace its drawing surface.
  std::vector<const graphics::Surface*> reportedDrawings_;
  SeatInput input_;
  IdleBackstop backstop_;
  // Told before the backstop goes.
  std::unique_ptr<IdleSignal> backstopSignal_;
};

}  // namespace platform::wayland
