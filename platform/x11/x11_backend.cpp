/*
 * Answers the program's window-system requests on X11: desktop and window geometry, full-screen
 * display, windows, canvases and the message wait. Requests that need the server go through
 * Connection(), which opens the display on first use, and without one they return an empty or
 * fallback result. Titled windows and the canvases inside them are handed to dialog_, the rest are
 * built on the connection. Signals, server events, dialog events and timers are gathered by
 * DeliverPendingMessages, and WaitAndDeliverMessages blocks only when that leaves queue_ empty.
 */
#include "platform/x11/x11_backend.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <utility>

#include "platform/x11/full_screen_window.h"
#include "platform/x11/message_wait.h"
#include "platform/x11/monitor_layout.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/plain_window.h"
#include "platform/x11/window_canvas.h"
#include "platform/x11/work_areas.h"

namespace platform {

namespace {

// How long an event from the server may wait for a timer that will wake the program anyway.
constexpr uint32_t kEventLatencyMs = 10;

// Native handles carry X window ids (29 bits) in 32-bit integers.
Window XWindowOf(NativeHandle handle) {
  // The step through uint32_t keeps a negative handle from being sign-extended where Window has 64
  // bits: -1 becomes 0xFFFFFFFF, not sixteen F digits.
  return static_cast<Window>(static_cast<uint32_t>(handle));
}

}  // namespace

X11Backend::X11Backend(std::string unreachableWhy)
    : LinuxBackend(DialogDisplay::kX11), unreachableWhy_(std::move(unreachableWhy)) {}

X11Backend::~X11Backend() = default;

// The display is tried once. A failure is remembered too, so later calls return null at once and
// every caller has to check for it.
x11::DisplayConnection* X11Backend::Connection() {
  if (!connectionTried_) {
    connectionTried_ = true;
    connection_ = x11::DisplayConnection::Open();
  }
  return connection_.get();
}

// An empty string means the display is open. Otherwise the reason given to the constructor goes
// first, as the more specific one, then a DISPLAY that is unset or empty, then the name that
// failed to open.
std::string X11Backend::WindowSystemProblem() {
  if (Connection() != nullptr) {
    return {};
  }
  if (!unreachableWhy_.empty()) {
    return unreachableWhy_;
  }
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    return "no display to open: DISPLAY is not set";
  }
  return std::string("cannot open the X display '") + display + "'";
}

std::optional<DesktopMode> X11Backend::QueryDesktop() {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return std::nullopt;
  }
  Display* display = connection->Get();
  // front() needs no check: the list is never empty and has the primary monitor first.
  const x11::Monitor primary = x11::QueryMonitors(display).front();
  DesktopMode mode;
  mode.width = primary.width;
  mode.height = primary.height;
  // The storage size, not the depth: a 24-bit screen kept in 32 bits reports 32.
  mode.bitsPerPixel =
      x11::StoredBitsPerPixel(display, DefaultDepth(display, DefaultScreen(display)));
  mode.planes = 1;
  mode.refreshHz = primary.refreshHz;
  return mode;
}

// The display keeps its mode: the request is the desktop's own, as QueryDesktop reported it, and
// every monitor is covered at its own size.
std::unique_ptr<FullScreenDisplay> X11Backend::OpenFullScreen(const FullScreenRequest&) {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return nullptr;
  }
  return x11::FullScreenWindow::Open(*connection, *queue_, lockHandover_.get());
}

// The whole X screen across its monitors, where QueryDesktop reports the primary one alone.
WindowEdges X11Backend::DesktopRect() {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return {};
  }
  Display* display = connection->Get();
  const int screen = DefaultScreen(display);
  return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

std::vector<WindowEdges> X11Backend::WorkAreas() {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return Backend::WorkAreas();
  }
  return x11::QueryWorkAreas(connection->Get());
}

std::optional<WindowEdges> X11Backend::ClientRect(NativeHandle window) {
  x11::DisplayConnection* connection = Connection();
  XWindowAttributes attributes{};
  if (connection == nullptr || window == 0 ||
      !XGetWindowAttributes(connection->Get(), XWindowOf(window), &attributes)) {
    return std::nullopt;
  }
  // Client coordinates start at the window's own corner, so right and bottom equal its size; X
  // does not count the border in width and height.
  return WindowEdges{0, 0, attributes.width, attributes.height};
}

// The outer rectangle of the window's top-level ancestor (its frame, when a window manager added
// one), in root coordinates.
std::optional<WindowEdges> X11Backend::WindowRect(NativeHandle window) {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr || window == 0) {
    return std::nullopt;
  }
  Display* display = connection->Get();
  Window topLevel = XWindowOf(window);
  // Climbs until the parent is the root. A client inside a frame takes two passes: the first moves
  // to the frame, the second finds the root above it and stops. A parent of 0 means the window is
  // the root itself.
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (!XQueryTree(display, topLevel, &root, &parent, &children, &childCount)) {
      return std::nullopt;
    }
    // Xlib allocates the child list on each pass; only the parent is wanted, so it is freed at
    // once.
    if (children != nullptr) {
      XFree(children);
    }
    if (parent == root || parent == 0) {
      break;
    }
    topLevel = parent;
  }
  XWindowAttributes attributes{};
  int left = 0;
  int top = 0;
  Window child = 0;
  // The attributes must be read first, since the second call uses their border width. A window's
  // origin lies inside its border, so the outer corner is at minus that width. With border 2,
  // width 100 and outer left edge 10, the right edge is 10 + 100 + 4 = 114.
  if (!XGetWindowAttributes(display, topLevel, &attributes) ||
      !XTranslateCoordinates(display, topLevel, connection->Root(), -attributes.border_width,
                             -attributes.border_width, &left, &top, &child)) {
    return std::nullopt;
  }
  const int border = 2 * attributes.border_width;
  return WindowEdges{left, top, left + attributes.width + border, top + attributes.height + border};
}

// Titled windows are the settings dialog's, which the dialog module draws.
std::unique_ptr<ToolkitWindow> X11Backend::CreateToolkitWindow(const std::string& title, int32_t x,
                                                               int32_t y, int32_t width,
                                                               int32_t height, WindowStyle style) {
  // Decided before Connection() is asked, so a titled window does not depend on this backend's own
  // connection.
  if (style == WindowStyle::kTitledClientArea) {
    return dialog_.CreateWindow(*queue_, title, x, y, width, height);
  }
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr || style != WindowStyle::kHidden) {
    return nullptr;
  }
  return std::make_unique<x11::PlainWindow>(*connection, *queue_, title, x, y, width, height);
}

void X11Backend::MakeVisibleChild(NativeHandle window, NativeHandle parent) {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return;
  }
  // Only a PlainWindow registered as the handle's handler can be moved into a host; for any other
  // handle the cast gives null and nothing happens.
  if (auto* plain = dynamic_cast<x11::PlainWindow*>(connection->HandlerOf(XWindowOf(window)))) {
    plain->BecomeVisibleChildOf(XWindowOf(parent));
  }
}

std::unique_ptr<Canvas> X11Backend::CreateCanvas(int32_t x, int32_t y, int32_t width,
                                                 int32_t height, ToolkitWindow& parent,
                                                 bool bordered) {
  if (dialog_.Owns(parent)) {
    return dialog_.CreateCanvas(x, y, width, height, parent, bordered);
  }
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return nullptr;
  }
  // The canvas keeps references to the connection, the queue and the paint requests, so all three
  // must outlive it.
  return x11::WindowCanvas::CreateChild({*connection, *queue_, paints_}, XWindowOf(parent.Handle()),
                                        x, y, width, height, bordered);
}

std::unique_ptr<Canvas> X11Backend::AttachCanvas(NativeHandle window) {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return nullptr;
  }
  return x11::WindowCanvas::Attach({*connection, *queue_, paints_}, XWindowOf(window));
}

// An InputOnly window exists but can never show drawing, so its class is checked as well. Handle 0
// is rejected before the server is asked.
bool X11Backend::ShowsOutput(NativeHandle window) {
  x11::DisplayConnection* connection = Connection();
  XWindowAttributes attributes{};
  return connection != nullptr && window != 0 &&
         XGetWindowAttributes(connection->Get(), XWindowOf(window), &attributes) &&
         attributes.c_class == InputOutput;
}

std::optional<NativeHandle> X11Backend::DesktopWindow() {
  x11::DisplayConnection* connection = Connection();
  if (connection == nullptr) {
    return std::nullopt;
  }
  return static_cast<NativeHandle>(connection->Root());
}

// Like a window system's message wait: what is pending is delivered first, redraws are asked for
// only when nothing else is, and only then does the wait block.
void X11Backend::WaitAndDeliverMessages() {
  // Events Xlib has already read into its own queue no longer make the descriptor readable, so
  // they must be dispatched before blocking.
  DeliverPendingMessages();
  if (queue_->PendingCount() > 0) {
    return;
  }
  // An active dialog does the blocking itself, under the same time limit; the delivery after it
  // collects the other sources.
  if (dialog_.Active()) {
    dialog_.WaitAndDeliver(LongestWait());
    DeliverPendingMessages();
    return;
  }
  // A timer due within a frame's time delivers whatever the server sent meanwhile when it wakes
  // us: one wake-up per tick instead of another for each event (a present's completion above all).
  const std::optional<uint32_t> wait = LongestWait();
  // With a timer due in 8 ms the X descriptor is left out and an event waits 8 ms at most; with 16
  // ms, or no timer at all, it is watched.
  const bool timerWakesSoon = wait && *wait <= kEventLatencyMs;
  // The signal descriptor is always watched, so a termination signal ends the wait even when X
  // events are held back. Testing connection_ directly avoids opening a display just to wait.
  x11::WaitForReadable({signals_.FileDescriptor(),
                        connection_ && !timerWakesSoon ? connection_->FileDescriptor() : -1},
                       wait);
  DeliverPendingMessages();
}

void X11Backend::DeliverPendingMessages() {
  DeliverTermination();
  if (connection_) {
    connection_->DispatchPending();
  }
  dialog_.DeliverPending();
  timers_->FireDue(Milliseconds(), *queue_);
  // Checked last, so anything queued above puts painting off to a later pass. Paints posted here
  // fill the queue, which makes WaitAndDeliverMessages return without blocking.
  if (queue_->PendingCount() == 0) {
    paints_.PostAll(*queue_);
  }
}

}  // namespace platform
