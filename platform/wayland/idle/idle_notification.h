#pragma once
// The compositor's word on whether the seat's user is idle: an ext_idle_notifier_v1 notification,
// else org_kde_kwin_idle's timeout (sway 1.7, older KWin), after a given time without input. Both
// honour the compositor's idle inhibitors (a video player's, sway's inhibit_idle). It is told
// while the display's default queue is dispatched; the globals are looked up on a queue of its
// own, so creating it dispatches nothing of its owner's.
#include <wayland-client.h>

#include <cstdint>
#include <memory>

#include "platform/wayland/idle/idle_signal.h"

struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace platform::wayland {

class IdleNotification : public IdleSignal {
 public:
  // What the registry offers of the two protocols, and the first seat.
  struct Globals;

  // None when the compositor offers neither protocol, or no seat.
  static std::unique_ptr<IdleNotification> Watch(wl_display* display, uint32_t timeoutMs,
                                                 Changed changed);
  ~IdleNotification() override;
  IdleNotification(const IdleNotification&) = delete;
  IdleNotification& operator=(const IdleNotification&) = delete;

 private:
  IdleNotification(Globals& globals, uint32_t timeoutMs, Changed changed);

  Changed changed_;
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* notifier_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle* kdeIdle_ = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
};

}  // namespace platform::wayland
