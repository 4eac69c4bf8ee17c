#include "platform/x11/full_screen_window.h"

#include <time.h>

namespace platform::x11 {

namespace {

constexpr long kInputEvents =
    KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
constexpr unsigned kPointerGrabEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// Another client (a menu, the saver daemon) may hold a grab for a moment; try for half a second.
constexpr int kGrabAttempts = 50;
constexpr long kGrabRetryNs = 10 * 1000 * 1000;

void PauseBeforeRetry() {
  timespec pause{0, kGrabRetryNs};
  nanosleep(&pause, nullptr);
}

}  // namespace

std::unique_ptr<FullScreenWindow> FullScreenWindow::Open(DisplayConnection& connection,
                                                         EventQueue& queue,
                                                         const MonitorLayout& monitors, int width,
                                                         int height) {
  Display* display = connection.Get();
  const int screen = DefaultScreen(display);
  if (width <= 0 || height <= 0 ||
      !CanPresentTo(display, DefaultVisual(display, screen), DefaultDepth(display, screen))) {
    return nullptr;
  }
  return std::unique_ptr<FullScreenWindow>(
      new FullScreenWindow(connection, queue, monitors, width, height));
}

FullScreenWindow::FullScreenWindow(DisplayConnection& connection, EventQueue& queue,
                                   const MonitorLayout& monitors, int width, int height)
    : connection_(connection),
      queue_(queue),
      primary_(monitors.primary),
      window_(CoverWindow(monitors.primary, width, height)),
      surface_(width, height),
      presenter_(connection, window_,
                 DefaultVisual(connection.Get(), DefaultScreen(connection.Get())),
                 DefaultDepth(connection.Get(), DefaultScreen(connection.Get())), surface_),
      input_(connection.Get()),
      verticalBlank_(VerticalBlankWaiter::Create(connection.Get(), window_)),
      power_(connection.Get()) {
  XStoreName(connection.Get(), window_, "Glimmerfall");
  connection.AcceptCloseRequests(window_);
  for (const Monitor& other : monitors.others) {
    blackWindows_.push_back(CoverWindow(other, other.width, other.height));
  }
  GrabInput();
}

FullScreenWindow::~FullScreenWindow() {
  Display* display = connection_.Get();
  XUngrabPointer(display, CurrentTime);
  XUngrabKeyboard(display, CurrentTime);
  verticalBlank_.reset();
  for (Window black : blackWindows_) {
    connection_.Unregister(black);
    XDestroyWindow(display, black);
  }
  connection_.Unregister(window_);
  XDestroyWindow(display, window_);
  if (blankCursor_ != 0) {
    XFreeCursor(display, blankCursor_);
  }
  XSync(display, False);
}

// An override-redirect window at the monitor's place, black until drawn on, mapped and raised.
Window FullScreenWindow::CoverWindow(const Monitor& monitor, int width, int height) {
  Display* display = connection_.Get();
  const int screen = DefaultScreen(display);
  XSetWindowAttributes settings{};
  settings.override_redirect = True;
  settings.background_pixel = BlackPixel(display, screen);
  settings.event_mask = kInputEvents | ExposureMask | StructureNotifyMask | VisibilityChangeMask;
  const Window window =
      XCreateWindow(display, connection_.Root(), monitor.x, monitor.y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel | CWEventMask, &settings);
  connection_.Register(window, *this);
  XMapRaised(display, window);
  return window;
}

// Input anywhere, on any monitor, comes to the primary window and ends the run there.
void FullScreenWindow::GrabInput() {
  Display* display = connection_.Get();
  XSync(display, False);
  for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
    if (XGrabKeyboard(display, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
        GrabSuccess) {
      break;
    }
    PauseBeforeRetry();
  }
  for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
    if (XGrabPointer(display, window_, False, kPointerGrabEvents, GrabModeAsync, GrabModeAsync,
                     None, blankCursor_, CurrentTime) == GrabSuccess) {
      break;
    }
    PauseBeforeRetry();
  }
  XSetInputFocus(display, window_, RevertToParent, CurrentTime);
}

void FullScreenWindow::HidePointer() {
  Display* display = connection_.Get();
  if (blankCursor_ == 0) {
    static const char kNoBits[1] = {0};
    const Pixmap empty = XCreateBitmapFromData(display, window_, kNoBits, 1, 1);
    XColor black{};
    blankCursor_ = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display, empty);
  }
  XDefineCursor(display, window_, blankCursor_);
  for (Window black : blackWindows_) {
    XDefineCursor(display, black, blankCursor_);
  }
  XChangeActivePointerGrab(display, kPointerGrabEvents, blankCursor_, CurrentTime);
  XFlush(display);
}

int32_t FullScreenWindow::TakeKeyPressCount(int32_t keyCode) {
  return input_.TakeKeyPressCount(keyCode);
}

void FullScreenWindow::Present(bool afterVerticalBlank) {
  const std::vector<graphics::PixelRect> damaged = surface_.FinishFrame();
  if (afterVerticalBlank && verticalBlank_) {
    verticalBlank_->WaitForNext();
  }
  presenter_.Present(damaged);
}

bool FullScreenWindow::CanBeSeen() {
  return !fullyObscured_ && !power_.Asleep();
}

void FullScreenWindow::HandleEvent(const XEvent& event) {
  if (connection_.IsCloseRequest(event)) {
    TEvent terminate;
    terminate.id = event_id::kAppTerminate;
    queue_.Post(terminate);
    return;
  }
  if (event.type == VisibilityNotify && event.xvisibility.window == window_) {
    fullyObscured_ = event.xvisibility.state == VisibilityFullyObscured;
    return;
  }
  if (event.type == Expose) {
    presenter_.RepaintAllNext();
    return;
  }
  std::optional<TEvent> input = input_.Translate(event);
  if (!input) {
    return;
  }
  // Positions relative to the primary window, wherever on the screen the pointer is.
  if (event.type == MotionNotify) {
    input->x = event.xmotion.x_root - primary_.x;
    input->y = event.xmotion.y_root - primary_.y;
  } else if (event.type == ButtonPress || event.type == ButtonRelease) {
    input->x = event.xbutton.x_root - primary_.x;
    input->y = event.xbutton.y_root - primary_.y;
  }
  queue_.Post(*input);
}

// Someone destroyed the display's window: the run cannot go on.
void FullScreenWindow::HandleWindowGone(Window) {
  TEvent terminate;
  terminate.id = event_id::kAppTerminate;
  queue_.Post(terminate);
}

}  // namespace platform::x11
