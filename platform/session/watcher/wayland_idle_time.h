#pragma once
// The compositor's idle notification as the watcher's idle time, on a connection of its own: the
// notification's timeout is the idle delay, so "idle" is the moment a start is due, and the idle
// time the policy sees is what the last notification implies. Input that ends a run (or any other
// input) makes the compositor tell "active" again, so its state stays true across runs without
// re-arming anything. The compositor's idle inhibitors hold the notification back by themselves.
#include <glib.h>
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/idle/notified_idle_time.h"
#include "platform/wayland/idle/idle_notification.h"

namespace platform::session {

class WaylandIdleTime {
 public:
  // None unless WAYLAND_DISPLAY names a compositor that offers one of the idle protocols.
  static std::unique_ptr<WaylandIdleTime> Open(uint64_t delayMs);
  ~WaylandIdleTime();
  WaylandIdleTime(const WaylandIdleTime&) = delete;
  WaylandIdleTime& operator=(const WaylandIdleTime&) = delete;

  uint64_t IdleMs() const;
  // From now on the main loop reads the connection: changed is told after each notification,
  // gone once, when the compositor has gone.
  void Follow(std::function<void()> changed, std::function<void()> gone);

 private:
  WaylandIdleTime(wl_display* display, uint64_t delayMs);
  static gboolean OnReadable(gint fd, GIOCondition condition, gpointer self);

  wl_display* display_;
  NotifiedIdleTime idle_;
  std::unique_ptr<wayland::IdleNotification> notification_;
  std::function<void()> changed_;
  std::function<void()> gone_;
  guint readable_ = 0;
};

}  // namespace platform::session
