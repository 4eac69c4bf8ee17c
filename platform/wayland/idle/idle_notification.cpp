/*
 * Asks the compositor to report when the seat goes idle and when it resumes. Watch binds the
 * globals on a private queue, moves them to the default queue and hands them to the constructor,
 * which creates an idle object from one protocol. Dispatching the default queue then runs TellIdle
 * or TellResumed, which call the stored callback with true or false.
 */
#include "platform/wayland/idle/idle_notification.h"

#include <cstring>

#include "ext-idle-notify-v1-client.h"
#include "idle-client.h"

namespace platform::wayland {

// Watch destroys these proxies itself when it gives up; otherwise the new IdleNotification takes
// them over.
struct IdleNotification::Globals {
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* notifier = nullptr;
  org_kde_kwin_idle* kdeIdle = nullptr;
};

namespace {

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
      auto* found = static_cast<IdleNotification::Globals*>(data);
      // With several seats the first one announced is kept, and the later ones are never bound.
      if (std::strcmp(interface, wl_seat_interface.name) == 0 && found->seat == nullptr) {
        found->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
      } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        found->notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
      } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
        found->kdeIdle = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
      }
    },
    [](void*, wl_registry*, uint32_t) {},
};

// data is the address of the object's changed_ member, so the listener must not outlive the
// object.
template <typename Listened>
void TellIdle(void* data, Listened*) {
  static_cast<IdleNotification::Changed*>(data)->operator()(true);
}
template <typename Listened>
void TellResumed(void* data, Listened*) {
  static_cast<IdleNotification::Changed*>(data)->operator()(false);
}

const ext_idle_notification_v1_listener kNotificationListener = {
    TellIdle<ext_idle_notification_v1>,
    TellResumed<ext_idle_notification_v1>,
};
const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener = {
    TellIdle<org_kde_kwin_idle_timeout>,
    TellResumed<org_kde_kwin_idle_timeout>,
};

// Moves a proxy bound on the private queue back to the display's default queue.
template <typename Proxy>
Proxy* OnDefaultQueue(Proxy* proxy) {
  if (proxy != nullptr) {
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(proxy), nullptr);
  }
  return proxy;
}

}  // namespace

std::unique_ptr<IdleNotification> IdleNotification::Watch(wl_display* display, uint32_t timeoutMs,
                                                          Changed changed) {
  wl_event_queue* lookup = wl_display_create_queue(display);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  // A new proxy inherits the queue of the one it is made from, so the registry and all that is
  // bound through it land on the lookup queue. Setting the queue on a wrapper leaves the display
  // itself on its own.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), lookup);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  Globals found;
  wl_registry_add_listener(registry, &kRegistryListener, &found);
  // One roundtrip is enough: the compositor announces its globals before it answers the sync.
  wl_display_roundtrip_queue(display, lookup);
  wl_registry_destroy(registry);
  // The proxies must leave the lookup queue before it is destroyed, and before the constructor
  // uses them, since the idle object inherits their queue.
  found.seat = OnDefaultQueue(found.seat);
  found.notifier = OnDefaultQueue(found.notifier);
  found.kdeIdle = OnDefaultQueue(found.kdeIdle);
  wl_event_queue_destroy(lookup);

  const bool offered = found.notifier != nullptr || found.kdeIdle != nullptr;
  if (found.seat == nullptr || !offered) {
    if (found.notifier != nullptr) {
      ext_idle_notifier_v1_destroy(found.notifier);
    }
    if (found.kdeIdle != nullptr) {
      org_kde_kwin_idle_destroy(found.kdeIdle);
    }
    if (found.seat != nullptr) {
      wl_seat_destroy(found.seat);
    }
    return nullptr;
  }
  return std::unique_ptr<IdleNotification>(
      new IdleNotification(found, timeoutMs, std::move(changed)));
}

// The standard protocol where both are offered; the other one is let go.
IdleNotification::IdleNotification(Globals& globals, uint32_t timeoutMs, Changed changed)
    : changed_(std::move(changed)), seat_(globals.seat) {
  if (globals.notifier != nullptr) {
    notifier_ = globals.notifier;
    notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, timeoutMs, seat_);
    // The listener gets the member's address, as the parameter has been moved from and ends with
    // the constructor.
    ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, &changed_);
    if (globals.kdeIdle != nullptr) {
      org_kde_kwin_idle_destroy(globals.kdeIdle);
    }
  } else {
    kdeIdle_ = globals.kdeIdle;
    kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, timeoutMs);
    org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kKdeTimeoutListener, &changed_);
  }
}

IdleNotification::~IdleNotification() {
  // Just one of the two idle objects is set, and it tells which manager is held. It goes before
  // its manager and the seat.
  if (notification_ != nullptr) {
    ext_idle_notification_v1_destroy(notification_);
    ext_idle_notifier_v1_destroy(notifier_);
  }
  if (kdeTimeout_ != nullptr) {
    org_kde_kwin_idle_timeout_release(kdeTimeout_);
    org_kde_kwin_idle_destroy(kdeIdle_);
  }
  wl_seat_destroy(seat_);
}

}  // namespace platform::wayland
