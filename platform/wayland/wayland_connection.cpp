/*
 * Binds the compositor's globals, keeps the list of outputs current and runs the one wait that
 * reads the socket. Open() connects and makes round trips until the globals are bound and the
 * outputs have described themselves. After that, events arrive only inside Wait() or Roundtrip(),
 * where the listeners, given this object as their data, lead to Announce, Withdraw and the
 * observers. Observer callbacks therefore run on the caller's stack, in the middle of those calls.
 */
#include "platform/wayland/wayland_connection.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/wayland/compositor_connect.h"

namespace platform::wayland {

namespace {
// The versions this program speaks; a compositor offering less is bound at its own.
constexpr uint32_t kCompositorVersion = 4;
constexpr uint32_t kShmVersion = 1;
constexpr uint32_t kSeatVersion = 5;
constexpr uint32_t kOutputVersion = 4;
constexpr uint32_t kLayerShellVersion = 1;
constexpr uint32_t kWmBaseVersion = 2;
constexpr uint32_t kOutputManagerVersion = 3;
constexpr uint32_t kViewporterVersion = 1;
constexpr uint32_t kFractionalScaleVersion = 1;

// Binding above the offered version is a protocol error, and binding above the wanted one could
// bring events the listeners have no entry for. A seat offered at 8 and wanted at 5 is bound at 5;
// one offered at 3 is bound at 3.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}
}  // namespace

const wl_registry_listener WaylandConnection::kRegistryListener = {
    [](void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
      static_cast<WaylandConnection*>(data)->Announce(name, interface, version);
    },
    [](void* data, wl_registry*, uint32_t name) {
      static_cast<WaylandConnection*>(data)->Withdraw(name);
    },
};

// The seat's name is ignored, but its entry must exist: libwayland aborts on an event whose
// handler is null.
const wl_seat_listener WaylandConnection::kSeatListener = {
    [](void* data, wl_seat*, uint32_t capabilities) {
      auto* self = static_cast<WaylandConnection*>(data);
      // Stored before the observer runs, so SeatCapabilities() already agrees with what the
      // observer is told.
      self->seatCapabilities_ = capabilities;
      if (self->seatObserver_) {
        self->seatObserver_(capabilities);
      }
    },
    [](void*, wl_seat*, const char*) {},
};

// A client that does not answer pings is taken for hung.
const xdg_wm_base_listener WaylandConnection::kWmBaseListener = {
    [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

std::unique_ptr<WaylandConnection> WaylandConnection::Open() {
  wl_display* display = ConnectToCompositor();
  if (display == nullptr) {
    return nullptr;
  }
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  // The globals, then the outputs' descriptions they asked for, then xdg-output's answers.
  for (int round = 0; round < 3; ++round) {
    // Does nothing once the connection has failed, so a failure in an early round simply falls
    // through to the check below.
    connection->Roundtrip();
  }
  // Only the compositor and shared memory are required; the other globals may stay null, and
  // callers have to check for that. Returning null here destroys the connection object, which also
  // disconnects the display.
  if (!connection->Alive() || connection->compositor_ == nullptr || connection->shm_ == nullptr) {
    return nullptr;
  }
  return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
  registry_ = wl_display_get_registry(display_);
  // Added before anything is dispatched, so no announcement can pass unheard.
  wl_registry_add_listener(registry_, &kRegistryListener, this);
}

WaylandConnection::~WaylandConnection() {
  // The outputs go first, while the manager and the display they were made from still exist. The
  // display goes last, because destroying any proxy needs it.
  outputs_.clear();
  if (outputManager_ != nullptr) {
    zxdg_output_manager_v1_destroy(outputManager_);
  }
  if (fractionalScale_ != nullptr) {
    wp_fractional_scale_manager_v1_destroy(fractionalScale_);
  }
  if (viewporter_ != nullptr) {
    wp_viewporter_destroy(viewporter_);
  }
  if (wmBase_ != nullptr) {
    xdg_wm_base_destroy(wmBase_);
  }
  if (layerShell_ != nullptr) {
    zwlr_layer_shell_v1_destroy(layerShell_);
  }
  if (seat_ != nullptr) {
    wl_seat_destroy(seat_);
  }
  if (shm_ != nullptr) {
    wl_shm_destroy(shm_);
  }
  if (compositor_ != nullptr) {
    wl_compositor_destroy(compositor_);
  }
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandConnection::Announce(uint32_t name, const char* interface, uint32_t version) {
  // The null checks here and for shared memory and the seat keep the first of each kind; a second
  // seat is ignored.
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && compositor_ == nullptr) {
    compositor_ =
        Bind<wl_compositor>(registry_, name, &wl_compositor_interface, version, kCompositorVersion);
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && shm_ == nullptr) {
    shm_ = Bind<wl_shm>(registry_, name, &wl_shm_interface, version, kShmVersion);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat_ == nullptr) {
    seat_ = Bind<wl_seat>(registry_, name, &wl_seat_interface, version, kSeatVersion);
    wl_seat_add_listener(seat_, &kSeatListener, this);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
    layerShell_ = Bind<zwlr_layer_shell_v1>(registry_, name, &zwlr_layer_shell_v1_interface,
                                            version, kLayerShellVersion);
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    wmBase_ = Bind<xdg_wm_base>(registry_, name, &xdg_wm_base_interface, version, kWmBaseVersion);
    xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    outputManager_ = Bind<zxdg_output_manager_v1>(
        registry_, name, &zxdg_output_manager_v1_interface, version, kOutputManagerVersion);
    // Globals come in whatever order the compositor chooses. Outputs announced before the manager
    // receive it here; later ones receive it as they are added.
    for (const std::unique_ptr<WaylandOutput>& output : outputs_) {
      output->DescribeWith(outputManager_);
    }
  } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
    viewporter_ =
        Bind<wp_viewporter>(registry_, name, &wp_viewporter_interface, version, kViewporterVersion);
  } else if (std::strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0) {
    fractionalScale_ = Bind<wp_fractional_scale_manager_v1>(
        registry_, name, &wp_fractional_scale_manager_v1_interface, version,
        kFractionalScaleVersion);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto* output = Bind<wl_output>(registry_, name, &wl_output_interface, version, kOutputVersion);
    // Each output is held by pointer, so growing the vector does not move the objects whose
    // addresses Outputs() has handed out.
    outputs_.push_back(std::make_unique<WaylandOutput>(
        output, name, [this](WaylandOutput& described) { OutputDescribed(described); }));
    outputs_.back()->DescribeWith(outputManager_);
  }
}

void WaylandConnection::Withdraw(uint32_t name) {
  const auto gone = std::find_if(outputs_.begin(), outputs_.end(),
                                 [name](const std::unique_ptr<WaylandOutput>& output) {
                                   return output->GlobalName() == name;
                                 });
  // The registry withdraws every kind of global through this event; a name that is no output's
  // changes nothing.
  if (gone == outputs_.end()) {
    return;
  }
  // The observer hears of the removal while the output still exists, and only if its description
  // was completed; one withdrawn earlier was never reported to it.
  if (observer_ != nullptr && (*gone)->Described()) {
    observer_->OutputRemoved(**gone);
  }
  outputs_.erase(gone);
}

void WaylandConnection::OutputDescribed(WaylandOutput& output) {
  if (observer_ != nullptr) {
    observer_->OutputDescribed(output);
  }
}

// The pointers are borrowed and end with the output's withdrawal, which any Wait() or Roundtrip()
// may bring, so callers should not keep them across one without observing removals.
std::vector<WaylandOutput*> WaylandConnection::Outputs() const {
  std::vector<WaylandOutput*> described;
  for (const std::unique_ptr<WaylandOutput>& output : outputs_) {
    if (output->Described()) {
      described.push_back(output.get());
    }
  }
  return described;
}

bool WaylandConnection::Alive() {
  return wl_display_get_error(display_) == 0;
}

void WaylandConnection::Wait(const std::vector<int>& others, std::optional<uint32_t> timeoutMs) {
  if (!Alive()) {
    return;
  }
  // Preparing to read fails while events are queued, so they are dispatched first; otherwise poll
  // could sleep on events already taken from the socket. Once it succeeds, it must be matched by
  // one read or one cancel, as below.
  while (wl_display_prepare_read(display_) != 0) {
    wl_display_dispatch_pending(display_);
  }
  // Requests made by the handlers just run must leave too, or both sides could wait for each
  // other.
  wl_display_flush(display_);
  // Slot 0 is the connection and slot 1 the watched source. poll ignores a descriptor of -1 and
  // leaves its revents zero, so the positions hold without a source.
  std::vector<pollfd> watched{
      pollfd{FileDescriptor(), POLLIN, 0},
      pollfd{watchedSource_ != nullptr ? watchedSource_->FileDescriptor() : -1, POLLIN, 0}};
  for (int fd : others) {
    if (fd >= 0) {
      watched.push_back(pollfd{fd, POLLIN, 0});
    }
  }
  // poll takes an int and treats a negative one as no limit, so 3000000000 ms is capped at INT_MAX
  // instead of turning negative.
  const int timeout =
      timeoutMs ? static_cast<int>(*timeoutMs > INT_MAX ? INT_MAX : *timeoutMs) : -1;
  poll(watched.data(), watched.size(), timeout);
  // A hangup or error is read as well, since the failing read is what records the error Alive()
  // looks at. After a timeout or an interrupting signal, revents is zero and the read is
  // cancelled.
  if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    wl_display_read_events(display_);
  } else {
    wl_display_cancel_read(display_);
  }
  wl_display_dispatch_pending(display_);
  // The source is checked again because a handler dispatched just above may have cleared it.
  if (watchedSource_ != nullptr && watched[1].revents != 0) {
    watchedSource_->Dispatch();
  }
}

void WaylandConnection::Roundtrip() {
  if (Alive()) {
    wl_display_roundtrip(display_);
  }
}

}  // namespace platform::wayland
