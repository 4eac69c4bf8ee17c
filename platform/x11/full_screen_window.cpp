#include "platform/x11/full_screen_window.h"

#include <X11/extensions/Xrandr.h>
#include <time.h>

#include <algorithm>

#include "platform/x11/frame_presenter.h"

namespace platform::x11 {

namespace {

// Selected on the cover windows as well as grabbed on the root, so input over them can still
// arrive if a grab was not obtained.
constexpr long kInputEvents =
    KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
// Kept apart from kInputEvents because a pointer grab accepts pointer events only. GrabInput and
// HidePointer must pass the same mask, since changing an active grab replaces its mask too.
constexpr unsigned kPointerGrabEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
// The root's own size changes, and every window mapped or restacked on it.
constexpr long kRootEvents = StructureNotifyMask | SubstructureNotifyMask;

// At most four raises a second in answer to other windows.
constexpr auto kRaiseInterval = std::chrono::milliseconds(250);

// Another client (a menu, the saver daemon) may hold a grab for a moment; try for half a second.
constexpr int kGrabAttempts = 50;
// 10 ms; with 50 attempts that makes 50 x 10 ms = 0.5 s.
constexpr long kGrabRetryNs = 10 * 1000 * 1000;

// A signal can end the sleep early, which only brings the next attempt forward.
void PauseBeforeRetry() {
  timespec pause{0, kGrabRetryNs};
  nanosleep(&pause, nullptr);
}

// Asks the server for the root's present size instead of using the size Xlib keeps, which stays
// old until XRRUpdateConfiguration has run.
Monitor WholeScreen(Display* display) {
  XWindowAttributes root{};
  XGetWindowAttributes(display, DefaultRootWindow(display), &root);
  return {0, 0, root.width, root.height, 0};
}

}  // namespace

std::unique_ptr<FullScreenWindow> FullScreenWindow::Open(DisplayConnection& connection,
                                                         EventQueue& queue,
                                                         LockHandover* lockHandover) {
  Display* display = connection.Get();
  const int screen = DefaultScreen(display);
  if (!CanPresentTo(display, DefaultVisual(display, screen), DefaultDepth(display, screen))) {
    return nullptr;
  }
  return std::unique_ptr<FullScreenWindow>(new FullScreenWindow(connection, queue, lockHandover));
}

FullScreenWindow::FullScreenWindow(DisplayConnection& connection, EventQueue& queue,
                                   LockHandover* lockHandover)
    : connection_(connection),
      queue_(queue),
      lockHandover_(lockHandover),
      backdrop_(CreateCoverWindow(connection, WholeScreen(connection.Get()), kInputEvents, 0)),
      input_(connection.Get()),
      power_(connection.Get()) {
  Display* display = connection.Get();
  connection.Register(backdrop_, *this);
  connection.Register(connection.Root(), *this);
  XMapRaised(display, backdrop_);
  int errorBase = 0;
  if (XRRQueryExtension(display, &randrEventBase_, &errorBase)) {
    XRRSelectInput(display, connection.Root(), RRScreenChangeNotifyMask);
  } else {
    randrEventBase_ = -1;
  }
  XSelectInput(display, connection.Root(), kRootEvents);
  FollowMonitors();
  layoutChanged_ = false;
  GrabInput();
}

// Handlers are unregistered before their windows are destroyed, so no late event is routed to this
// object. The vertical blank waiter was created on the first monitor's window and therefore goes
// before it. The final XSync makes the server carry out all of this before the destructor returns.
FullScreenWindow::~FullScreenWindow() {
  Display* display = connection_.Get();
  XUngrabPointer(display, CurrentTime);
  XUngrabKeyboard(display, CurrentTime);
  XSelectInput(display, connection_.Root(), NoEventMask);
  if (randrEventBase_ >= 0) {
    XRRSelectInput(display, connection_.Root(), 0);
  }
  connection_.Unregister(connection_.Root());
  verticalBlank_.reset();
  for (const std::unique_ptr<MonitorWindow>& monitor : monitors_) {
    connection_.Unregister(monitor->Handle());
  }
  monitors_.clear();
  connection_.Unregister(backdrop_);
  XDestroyWindow(display, backdrop_);
  if (blankCursor_ != 0) {
    XFreeCursor(display, blankCursor_);
  }
  XSync(display, False);
}

// Rectangles are given as left, top, right, bottom: a monitor at x 1920 with width 1280 runs from
// 1920 to 3200. The surface pointers belong to the monitor windows, so they must be fetched again
// after a layout change.
std::vector<FullScreenMonitor> FullScreenWindow::Monitors() {
  std::vector<FullScreenMonitor> monitors;
  for (const std::unique_ptr<MonitorWindow>& window : monitors_) {
    const Monitor& place = window->Place();
    monitors.push_back({{place.x, place.y, place.x + place.width, place.y + place.height},
                        &window->DrawingSurface()});
  }
  return monitors;
}

// Reading clears the flag, so several changes between two calls are reported as one.
bool FullScreenWindow::TakeLayoutChange() {
  return std::exchange(layoutChanged_, false);
}

// A monitor still in its place keeps its window (and what it shows); new ones are covered before
// the windows of those gone are destroyed, so nothing beneath shows in between.
void FullScreenWindow::FollowMonitors() {
  const std::vector<Monitor> wanted = QueryMonitors(connection_.Get());
  // A mode switch may change the rate alone.
  primaryHz_ = wanted.front().refreshHz;
  const bool unchanged =
      std::equal(wanted.begin(), wanted.end(), monitors_.begin(), monitors_.end(),
                 [](const Monitor& monitor, const std::unique_ptr<MonitorWindow>& window) {
                   return monitor == window->Place();
                 });
  if (unchanged) {
    return;
  }
  const Window oldPrimary = monitors_.empty() ? 0 : monitors_.front()->Handle();
  std::vector<std::unique_ptr<MonitorWindow>> kept;
  for (const Monitor& monitor : wanted) {
    const auto same = std::find_if(monitors_.begin(), monitors_.end(),
                                   [&monitor](const std::unique_ptr<MonitorWindow>& window) {
                                     return window && window->Place() == monitor;
                                   });
    if (same != monitors_.end()) {
      kept.push_back(std::move(*same));
    } else {
      kept.push_back(std::make_unique<MonitorWindow>(
          connection_, monitor, kInputEvents | ExposureMask | VisibilityChangeMask, blankCursor_));
      connection_.Register(kept.back()->Handle(), *this);
    }
  }
  const bool primaryMoved = kept.front()->Handle() != oldPrimary;
  if (primaryMoved) {
    verticalBlank_.reset();
  }
  for (const std::unique_ptr<MonitorWindow>& gone : monitors_) {
    if (gone) {
      connection_.Unregister(gone->Handle());
    }
  }
  monitors_ = std::move(kept);
  if (primaryMoved) {
    verticalBlank_ = VerticalBlankWaiter::Create(connection_.Get(), monitors_.front()->Handle());
    XSetInputFocus(connection_.Get(), monitors_.front()->Handle(), RevertToParent, CurrentTime);
  }
  layoutChanged_ = true;
}

void FullScreenWindow::CoverWholeScreen() {
  const Monitor screen = WholeScreen(connection_.Get());
  // Moving and resizing leaves the stacking order alone, so the backdrop stays beneath the
  // monitors' windows.
  XMoveResizeWindow(connection_.Get(), backdrop_, 0, 0, static_cast<unsigned>(screen.width),
                    static_cast<unsigned>(screen.height));
}

// Another window came above ours: raised again at once unless a raise was made less than the
// interval ago; CanBeSeen makes a raise held back that way later. Two programs that each stay on
// top (two runs on one display) would otherwise answer each other's raises without end and keep
// the server busy for every client.
void FullScreenWindow::WantOnTop() {
  raiseWanted_ = true;
  RaiseIfDue();
}

void FullScreenWindow::RaiseIfDue() {
  // Asked every frame: the clock only when a raise waits.
  if (!raiseWanted_) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (lastRaise_ && now - *lastRaise_ < kRaiseInterval) {
    return;
  }
  raiseWanted_ = false;
  lastRaise_ = now;
  KeepOnTop();
}

// The black window first, then every monitor's above it.
void FullScreenWindow::KeepOnTop() {
  Display* display = connection_.Get();
  XRaiseWindow(display, backdrop_);
  for (const std::unique_ptr<MonitorWindow>& monitor : monitors_) {
    XRaiseWindow(display, monitor->Handle());
  }
  XFlush(display);
}

bool FullScreenWindow::IsOurs(Window window) const {
  return window == backdrop_ ||
         std::any_of(monitors_.begin(), monitors_.end(),
                     [window](const std::unique_ptr<MonitorWindow>& monitor) {
                       return monitor->Handle() == window;
                     });
}

// Nothing is raised again meanwhile either: no message is delivered while the lock is awaited.
void FullScreenWindow::HandOverAfterInput() {
  if (lockHandover_ == nullptr) {
    return;
  }
  Display* display = connection_.Get();
  XUngrabPointer(display, CurrentTime);
  XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
  lockHandover_->AwaitLock();
}

// Grabbed on the root window, so that the grabs outlive any monitor's window and input on every
// monitor arrives alike.
void FullScreenWindow::GrabInput() {
  // The keyboard and the pointer each get their own 50 attempts, so this can take about a second
  // in all. If every attempt fails, the program goes on without that grab.
  Display* display = connection_.Get();
  const Window root = connection_.Root();
  XSync(display, False);
  for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
    if (XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
        GrabSuccess) {
      break;
    }
    PauseBeforeRetry();
  }
  for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
    if (XGrabPointer(display, root, False, kPointerGrabEvents, GrabModeAsync, GrabModeAsync, None,
                     blankCursor_, CurrentTime) == GrabSuccess) {
      break;
    }
    PauseBeforeRetry();
  }
}

void FullScreenWindow::HidePointer() {
  Display* display = connection_.Get();
  if (blankCursor_ == 0) {
    // The single zero bit serves as both shape and mask, so the cursor paints no pixel. It is made
    // once and kept, because FollowMonitors hands it to windows created later.
    static const char kNoBits[1] = {0};
    const Pixmap empty = XCreateBitmapFromData(display, backdrop_, kNoBits, 1, 1);
    XColor black{};
    blankCursor_ = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display, empty);
  }
  XDefineCursor(display, backdrop_, blankCursor_);
  for (const std::unique_ptr<MonitorWindow>& monitor : monitors_) {
    monitor->SetCursor(blankCursor_);
  }
  // The pointer grab has a cursor of its own, so an active grab must be changed as well as the
  // windows.
  XChangeActivePointerGrab(display, kPointerGrabEvents, blankCursor_, CurrentTime);
  XFlush(display);
}

int32_t FullScreenWindow::TakeKeyPressCount(int32_t keyCode) {
  return input_.TakeKeyPressCount(keyCode);
}

// Every frame is finished before the wait, so that the copies follow the blank at once. A monitor
// that cannot be seen keeps its damage for the first present after it can be seen again.
void FullScreenWindow::Present(int32_t refreshes) {
  std::vector<bool> seen;
  std::vector<std::vector<graphics::PixelRect>> damaged(monitors_.size());
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    seen.push_back(MonitorCanBeSeen(i));
    if (seen[i]) {
      monitors_[i]->AwaitRead();
      damaged[i] = monitors_[i]->DrawingSurface().FinishFrame();
    }
  }
  if (refreshes > 0 && verticalBlank_) {
    verticalBlank_->WaitFor(refreshes);
  }
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    if (seen[i]) {
      monitors_[i]->Present(damaged[i]);
    }
  }
}

bool FullScreenWindow::CanBeSeen() {
  RaiseIfDue();
  return !power_.Asleep() && std::any_of(monitors_.begin(), monitors_.end(),
                                         [](const std::unique_ptr<MonitorWindow>& monitor) {
                                           return !monitor->FullyObscured();
                                         });
}

bool FullScreenWindow::MonitorCanBeSeen(std::size_t monitor) {
  // The range check makes an index left over from a larger layout count as not visible.
  return monitor < monitors_.size() && !monitors_[monitor]->FullyObscured() && !power_.Asleep();
}

void FullScreenWindow::HandleEvent(const XEvent& event) {
  // The grabs report input on the root window too, so input types are let through to the
  // translation below; everything else on the root concerns layout or stacking.
  if (event.xany.window == connection_.Root() && event.type != KeyPress &&
      event.type != KeyRelease && event.type != ButtonPress && event.type != ButtonRelease &&
      event.type != MotionNotify) {
    HandleRootEvent(event);
    return;
  }
  if (connection_.IsCloseRequest(event)) {
    PostTerminate();
    return;
  }
  if (event.type == Expose || event.type == VisibilityNotify) {
    for (const std::unique_ptr<MonitorWindow>& monitor : monitors_) {
      if (monitor->Handle() != event.xany.window) {
        continue;
      }
      if (event.type == Expose) {
        // Only marks the window, so a burst of Expose events costs one full repaint at the next
        // Present.
        monitor->RepaintAllNext();
      } else {
        // A partly covered window still counts as visible.
        monitor->SetFullyObscured(event.xvisibility.state == VisibilityFullyObscured);
      }
    }
    return;
  }
  std::optional<TEvent> input = input_.Translate(event);
  if (!input) {
    return;
  }
  // Root coordinates, wherever the event was reported: one space over all monitors.
  if (event.type == MotionNotify) {
    input->x = event.xmotion.x_root;
    input->y = event.xmotion.y_root;
  } else if (event.type == ButtonPress || event.type == ButtonRelease) {
    input->x = event.xbutton.x_root;
    input->y = event.xbutton.y_root;
  }
  queue_.Post(*input);
}

// The screen resized or its monitors changed (RandR tells both; a monitor set with --setmonitor
// shows only as the root's configure notification), or another client mapped or restacked a
// window, which must not stay above the saver.
void FullScreenWindow::HandleRootEvent(const XEvent& event) {
  XEvent copy = event;
  if (randrEventBase_ >= 0 && event.type == randrEventBase_ + RRScreenChangeNotify) {
    XRRUpdateConfiguration(&copy);
    CoverWholeScreen();
    FollowMonitors();
    return;
  }
  switch (event.type) {
    case ConfigureNotify:
      if (event.xconfigure.window == connection_.Root()) {
        XRRUpdateConfiguration(&copy);
        CoverWholeScreen();
        FollowMonitors();
      } else if (!IsOurs(event.xconfigure.window)) {
        WantOnTop();
      }
      break;
    case MapNotify:
      if (!IsOurs(event.xmap.window)) {
        WantOnTop();
      }
      break;
    default:
      break;
  }
}

// Someone destroyed one of the display's windows: the run cannot go on.
void FullScreenWindow::HandleWindowGone(Window) {
  PostTerminate();
}

// Only posts the request; the windows and grabs stay until the program destroys this object.
void FullScreenWindow::PostTerminate() {
  TEvent terminate;
  terminate.id = event_id::kAppTerminate;
  queue_.Post(terminate);
}

}  // namespace platform::x11
