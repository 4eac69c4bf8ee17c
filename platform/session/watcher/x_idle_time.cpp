/*
 * Asks the X server for the idle time at each IdleMs call, through the MIT-SCREEN-SAVER extension.
 * Events that arrive on the connection are read only to be thrown away.
 */
#include "platform/session/watcher/x_idle_time.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <unistd.h>

#include "platform/session/first_connection.h"

namespace platform::session {
namespace {

// Xlib ends the process itself if this handler returns. _exit gives status 0 and skips
// destructors, which would use the dead connection.
int OnServerGone(Display*) {
  _exit(0);
}

}  // namespace

struct XIdleTime::Connection {
  Display* display;
  XScreenSaverInfo* info;
};

std::unique_ptr<XIdleTime> XIdleTime::Open() {
  Display* display = OpenPatiently(XOpenDisplay, XServerListens);
  if (display == nullptr) {
    return nullptr;
  }
  int eventBase = 0;
  int errorBase = 0;
  XScreenSaverInfo* info = nullptr;
  if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase) ||
      (info = XScreenSaverAllocInfo()) == nullptr) {
    XCloseDisplay(display);
    return nullptr;
  }
  XSetIOErrorHandler(OnServerGone);
  return std::unique_ptr<XIdleTime>(
      new XIdleTime(std::make_unique<Connection>(Connection{display, info})));
}

XIdleTime::XIdleTime(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

XIdleTime::~XIdleTime() {
  XFree(connection_->info);
  XCloseDisplay(connection_->display);
}

uint64_t XIdleTime::IdleMs() {
  // A failed query reads as input just now.
  if (!XScreenSaverQueryInfo(connection_->display, DefaultRootWindow(connection_->display),
                             connection_->info)) {
    return 0;
  }
  return connection_->info->idle;
}

int XIdleTime::FileDescriptor() const {
  return ConnectionNumber(connection_->display);
}

void XIdleTime::Drain() {
  // XPending keeps XNextEvent from blocking on an empty queue. Left unread, events would keep the
  // descriptor readable and the main loop spinning.
  while (XPending(connection_->display) > 0) {
    XEvent event;
    XNextEvent(connection_->display, &event);
  }
}

}  // namespace platform::session
