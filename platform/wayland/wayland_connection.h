#pragma once
// The connection to the compositor and the globals this program uses: the compositor, shared
// memory, the first seat, the shells (the layer shell, else xdg-shell), xdg-output, the viewporter
// and fractional-scale manager where offered, and every output, followed as they come and go.
// Reading the connection is split from dispatching it, so one wait can watch it beside other
// descriptors.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "fractional-scale-v1-client.h"
#include "platform/wayland/wayland_output.h"
#include "viewporter-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace platform::wayland {

// Told about outputs as their descriptions complete and before they go.
class OutputObserver {
 public:
  virtual ~OutputObserver() = default;
  virtual void OutputDescribed(WaylandOutput& output) = 0;
  virtual void OutputRemoved(WaylandOutput& output) = 0;
};

// Events that come beside the compositor's (an idle source's pipe): every wait watches the
// descriptor too and dispatches the source when it is readable.
class WatchedSource {
 public:
  virtual ~WatchedSource() = default;
  // -1 while there is nothing to watch.
  virtual int FileDescriptor() const = 0;
  virtual void Dispatch() = 0;
};

class WaylandConnection {
 public:
  // None when no compositor answers at WAYLAND_DISPLAY. The outputs have been described when it
  // returns.
  static std::unique_ptr<WaylandConnection> Open();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  wl_seat* Seat() const { return seat_; }
  uint32_t SeatCapabilities() const { return seatCapabilities_; }
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  xdg_wm_base* WmBase() const { return wmBase_; }
  // Both or neither: fractional scales need the viewport to say the surface's logical size.
  bool OffersFractionalScale() const {
    return viewporter_ != nullptr && fractionalScale_ != nullptr;
  }
  wp_viewporter* Viewporter() const { return viewporter_; }
  wp_fractional_scale_manager_v1* FractionalScale() const { return fractionalScale_; }
  // The described outputs, in the order the compositor announced them.
  std::vector<WaylandOutput*> Outputs() const;
  void SetOutputObserver(OutputObserver* observer) { observer_ = observer; }
  // Told the seat's capabilities whenever they change (a keyboard or pointer comes or goes).
  void SetSeatObserver(std::function<void(uint32_t)> observer) {
    seatObserver_ = std::move(observer);
  }

  // One at a time; none with null.
  void SetWatchedSource(WatchedSource* source) { watchedSource_ = source; }

  // False once the compositor has gone or broke the connection.
  bool Alive();
  int FileDescriptor() const { return wl_display_get_fd(display_); }
  // Sends what is queued, then blocks until the compositor sends something, the watched source or
  // one of the other descriptors is readable or timeoutMs passed (nullopt: no limit), and
  // dispatches what came.
  void Wait(const std::vector<int>& others, std::optional<uint32_t> timeoutMs);
  // Reads what has arrived without blocking and dispatches it.
  void DispatchPending() { Wait({}, 0); }
  // Blocks until the compositor has handled every request sent so far and its answers are
  // dispatched.
  void Roundtrip();

 private:
  explicit WaylandConnection(wl_display* display);
  static const wl_registry_listener kRegistryListener;
  static const wl_seat_listener kSeatListener;
  static const xdg_wm_base_listener kWmBaseListener;
  void Announce(uint32_t name, const char* interface, uint32_t version);
  void Withdraw(uint32_t name);
  void OutputDescribed(WaylandOutput& output);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  uint32_t seatCapabilities_ = 0;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  zxdg_output_manager_v1* outputManager_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScale_ = nullptr;
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
  OutputObserver* observer_ = nullptr;
  std::function<void(uint32_t)> seatObserver_;
  WatchedSource* watchedSource_ = nullptr;
};

}  // namespace platform::wayland
