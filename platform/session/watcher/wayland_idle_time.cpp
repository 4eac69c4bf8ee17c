/*
 * Keeps an idle time from the compositor's notifications instead of asking for it. Open connects
 * and requests the notification; after Follow, the main loop calls OnReadable, whose dispatch runs
 * the notification callback, which updates idle_ first and then tells changed_. IdleMs sends
 * nothing: it works from the last notification and the clock.
 */
#include "platform/session/watcher/wayland_idle_time.h"

#include <glib-unix.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/session/watcher/idle_watcher.h"
#include "platform/wayland/compositor_connect.h"

namespace platform::session {

std::unique_ptr<WaylandIdleTime> WaylandIdleTime::Open(uint64_t delayMs) {
  // Without WAYLAND_DISPLAY libwayland would try a default socket: not this session's compositor.
  const char* name = g_getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') {
    return nullptr;
  }
  wl_display* display = wayland::ConnectToCompositor();
  if (display == nullptr) {
    return nullptr;
  }
  std::unique_ptr<WaylandIdleTime> idle(new WaylandIdleTime(display, delayMs));
  // Dropping idle here also closes the connection, through the destructor.
  if (!idle->notification_) {
    return nullptr;
  }
  return idle;
}

WaylandIdleTime::WaylandIdleTime(wl_display* display, uint64_t delayMs)
    : display_(display), idle_(delayMs) {
  // The timeout is 32 bits wide: a delay of 5,000,000,000 ms is cut to 4,294,967,295 instead of
  // wrapping to a short one.
  const auto timeoutMs =
      static_cast<uint32_t>(std::min<uint64_t>(delayMs, std::numeric_limits<uint32_t>::max()));
  notification_ = wayland::IdleNotification::Watch(display_, timeoutMs, [this](bool idle) {
    idle_.Changed(idle, MonotonicMs());
    // Empty until Follow is called.
    if (changed_) {
      changed_();
    }
  });
  wl_display_flush(display_);
}

WaylandIdleTime::~WaylandIdleTime() {
  // The source goes first, so the loop cannot call into a destroyed object; the notification goes
  // before the connection it was made on.
  if (readable_ != 0) {
    g_source_remove(readable_);
  }
  notification_.reset();
  wl_display_disconnect(display_);
}

uint64_t WaylandIdleTime::IdleMs() const {
  return idle_.IdleMs(MonotonicMs());
}

void WaylandIdleTime::Follow(std::function<void()> changed, std::function<void()> gone) {
  changed_ = std::move(changed);
  gone_ = std::move(gone);
  readable_ =
      g_unix_fd_add(wl_display_get_fd(display_),
                    static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnReadable, this);
}

// Called only when the connection is readable, so the dispatch reads without blocking.
gboolean WaylandIdleTime::OnReadable(gint, GIOCondition, gpointer data) {
  auto& self = *static_cast<WaylandIdleTime*>(data);
  if (wl_display_dispatch(self.display_) < 0) {
    // Returning G_SOURCE_REMOVE destroys the source, so its id is cleared to keep the destructor
    // from removing it again.
    self.readable_ = 0;
    self.gone_();
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace platform::session
