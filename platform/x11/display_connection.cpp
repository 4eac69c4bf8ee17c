#include "platform/x11/display_connection.h"

#include <unistd.h>

#include "platform/session/first_connection.h"

namespace platform::x11 {

// Xlib's error handlers carry no context; there is one connection per process.
static DisplayConnection* openConnection = nullptr;

std::unique_ptr<DisplayConnection> DisplayConnection::Open() {
  Display* display = session::OpenPatiently(XOpenDisplay, session::XServerListens);
  if (display == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<DisplayConnection>(new DisplayConnection(display));
}

DisplayConnection::DisplayConnection(Display* display)
    : display_(display),
      protocols_(XInternAtom(display, "WM_PROTOCOLS", False)),
      deleteWindow_(XInternAtom(display, "WM_DELETE_WINDOW", False)) {
  openConnection = this;
  XSetErrorHandler(&DisplayConnection::RecordError);
  XSetIOErrorHandler(&DisplayConnection::EndQuietly);
}

DisplayConnection::~DisplayConnection() {
  XCloseDisplay(display_);
  if (openConnection == this) {
    openConnection = nullptr;
  }
}

// Errors are expected (a host window may vanish at any moment): count them, remember the windows
// they name, and carry on.
int DisplayConnection::RecordError(Display*, XErrorEvent* error) {
  if (openConnection != nullptr) {
    ++openConnection->errorCount_;
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
      openConnection->vanishedWindows_.push_back(error->resourceid);
    }
  }
  return 0;
}

// A lost connection cannot be recovered, and Xlib would exit with status 1 after this returns: the
// screen it drew on is gone, so the run is over, and it ends the way every run ends.
int DisplayConnection::EndQuietly(Display*) {
  _exit(0);
}

void DisplayConnection::Register(Window window, WindowEventHandler& handler) {
  handlers_[window] = &handler;
}

void DisplayConnection::Unregister(Window window) {
  handlers_.erase(window);
}

WindowEventHandler* DisplayConnection::HandlerOf(Window window) const {
  const auto found = handlers_.find(window);
  return found == handlers_.end() ? nullptr : found->second;
}

void DisplayConnection::DispatchPending() {
  // Nothing watched, nothing sent: the settings dialog, whose windows live on the toolkit's own
  // connection, opens this one only for questions, and it need not be read at every turn.
  if (handlers_.empty() && vanishedWindows_.empty()) {
    return;
  }
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (WindowEventHandler* handler = HandlerOf(event.xany.window)) {
      handler->HandleEvent(event);
    }
  }
  std::vector<Window> vanished;
  vanished.swap(vanishedWindows_);
  for (Window window : vanished) {
    if (WindowEventHandler* handler = HandlerOf(window)) {
      handler->HandleWindowGone(window);
    }
  }
}

void DisplayConnection::AcceptCloseRequests(Window window) {
  Atom deleteWindow = deleteWindow_;
  XSetWMProtocols(display_, window, &deleteWindow, 1);
}

bool DisplayConnection::IsCloseRequest(const XEvent& event) const {
  return event.type == ClientMessage && event.xclient.message_type == protocols_ &&
         event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_;
}

bool DisplayConnection::WindowExists(Window window) {
  if (window == 0) {
    return false;
  }
  XWindowAttributes attributes;
  const bool found = XGetWindowAttributes(display_, window, &attributes) != 0;
  // The failed query's BadWindow is not news about a window we hold.
  if (!found && !vanishedWindows_.empty() && vanishedWindows_.back() == window) {
    vanishedWindows_.pop_back();
  }
  return found;
}

bool DisplayConnection::Succeeds(const std::function<void()>& requests) {
  XSync(display_, False);
  const uint64_t errorsBefore = errorCount_;
  requests();
  XSync(display_, False);
  return errorCount_ == errorsBefore;
}

}  // namespace platform::x11
