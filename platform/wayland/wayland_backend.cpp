/*
 * Serves the desktop, window and message calls of a Linux backend from one compositor connection.
 * Desktop queries go through Primary(), which chooses among the described outputs afresh at each
 * call, so no output is remembered here between calls. Full-screen surfaces and dialog windows are
 * handed the shared queue, which the two message methods feed with terminations, a lost connection
 * and due timers.
 */
#include "platform/wayland/wayland_backend.h"

#include "platform/wayland/full_screen_surfaces.h"
#include "platform/wayland/logic/output_layout.h"
#include "platform/x11/message_wait.h"

namespace platform {

namespace {
// The pixel format of every frame buffer: XRGB8888.
constexpr int32_t kBitsPerPixel = 32;
}  // namespace

WaylandBackend::WaylandBackend(std::unique_ptr<wayland::WaylandConnection> connection)
    : LinuxBackend(DialogDisplay::kWayland), connection_(std::move(connection)) {}

WaylandBackend::~WaylandBackend() = default;

wayland::WaylandOutput* WaylandBackend::Primary() const {
  const std::vector<wayland::WaylandOutput*> outputs = connection_->Outputs();
  if (outputs.empty()) {
    return nullptr;
  }
  // Filled in the order of outputs, so the index PrimaryOutput picks from the rectangles also
  // names the output.
  std::vector<wayland::LogicalRect> places;
  for (const wayland::WaylandOutput* output : outputs) {
    places.push_back(output->Logical());
  }
  return outputs[wayland::PrimaryOutput(places)];
}

// The primary output in pixels, at its own density.
std::optional<DesktopMode> WaylandBackend::QueryDesktop() {
  const wayland::WaylandOutput* primary = Primary();
  if (primary == nullptr) {
    return std::nullopt;
  }
  // The whole-number scale is multiplied by kScaleUnit because MonitorRect takes it in those
  // units. Only differences of the edges are used below, so the output's position drops out.
  const WindowEdges rect =
      wayland::MonitorRect(primary->Logical(), primary->Scale() * wayland::kScaleUnit);
  DesktopMode mode;
  mode.width = rect.right - rect.left;
  mode.height = rect.bottom - rect.top;
  mode.bitsPerPixel = kBitsPerPixel;
  mode.refreshHz = wayland::RefreshHz(primary->RefreshMilliHz());
  return mode;
}

std::unique_ptr<FullScreenDisplay> WaylandBackend::OpenFullScreen(const FullScreenRequest&) {
  return wayland::FullScreenSurfaces::Open(*connection_, *queue_, *this, lockHandover_.get());
}

WindowEdges WaylandBackend::DesktopRect() {
  const wayland::WaylandOutput* primary = Primary();
  if (primary == nullptr) {
    return {};
  }
  // Logical units, unlike QueryDesktop's pixels: an output at x 1920 and 1280 wide gives the edges
  // 1920 and 3200.
  const wayland::LogicalRect& place = primary->Logical();
  return {place.x, place.y, place.x + place.width, place.y + place.height};
}

// Wayland tells clients nothing of panels: the primary output whole.
std::vector<WindowEdges> WaylandBackend::WorkAreas() {
  return {DesktopRect()};
}

std::unique_ptr<ToolkitWindow> WaylandBackend::CreateToolkitWindow(const std::string& title,
                                                                   int32_t x, int32_t y,
                                                                   int32_t width, int32_t height,
                                                                   WindowStyle style) {
  if (style != WindowStyle::kTitledClientArea) {
    return nullptr;
  }
  return dialog_.CreateWindow(*queue_, title, x, y, width, height);
}

std::unique_ptr<Canvas> WaylandBackend::CreateCanvas(int32_t x, int32_t y, int32_t width,
                                                     int32_t height, ToolkitWindow& parent,
                                                     bool bordered) {
  return dialog_.CreateCanvas(x, y, width, height, parent, bordered);
}

// Like the X11 backend's wait: what is pending first, then the dialog's loop while it runs, else
// one wait over the compositor, the signals and the timers.
void WaylandBackend::WaitAndDeliverMessages() {
  DeliverPendingMessages();
  // Blocking with messages already queued would hold them back until some unrelated event ended
  // the wait.
  if (queue_->PendingCount() > 0) {
    return;
  }
  if (dialog_.Active()) {
    dialog_.WaitAndDeliver(LongestWait());
  } else if (connection_->Alive()) {
    connection_->Wait({signals_.FileDescriptor()}, LongestWait());
  } else {
    // Wait() returns at once on a dead connection, so a caller looping on it would spin; the
    // signals are waited on without it.
    x11::WaitForReadable({signals_.FileDescriptor()}, LongestWait());
  }
  DeliverPendingMessages();
}

void WaylandBackend::DeliverPendingMessages() {
  DeliverTermination();
  // Reading the socket can be what uncovers a broken connection, so the loss check comes after it
  // and reports in the same pass.
  connection_->DispatchPending();
  DeliverConnectionLoss();
  dialog_.DeliverPending();
  timers_->FireDue(Milliseconds(), *queue_);
}

void WaylandBackend::DeliverConnectionLoss() {
  if (connection_->Alive() || lossReported_) {
    return;
  }
  // The connection stays dead, so without this mark every later pass would post another terminate
  // event.
  lossReported_ = true;
  TEvent terminate;
  terminate.id = event_id::kAppTerminate;
  queue_->Post(terminate);
}

}  // namespace platform
