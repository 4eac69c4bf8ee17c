/*
 * Creates the borderless window that covers a monitor and ties it to a surface of the same size
 * and a presenter that copies the one to the other. The window lives exactly as long as its
 * MonitorWindow.
 */
#include "platform/x11/monitor_window.h"

namespace platform::x11 {

Window CreateCoverWindow(DisplayConnection& connection, const Monitor& monitor, long eventMask,
                         Cursor cursor) {
  Display* display = connection.Get();
  XSetWindowAttributes settings{};
  // Keeps the window manager from framing, moving or resizing the window.
  settings.override_redirect = True;
  settings.background_pixel = BlackPixel(display, DefaultScreen(display));
  settings.event_mask = eventMask;
  settings.cursor = cursor;
  // The server reads only the fields named here. Without CWCursor the window shows its parent's
  // cursor.
  const unsigned long fields =
      CWOverrideRedirect | CWBackPixel | CWEventMask | (cursor != 0 ? CWCursor : 0);
  return XCreateWindow(display, connection.Root(), monitor.x, monitor.y,
                       static_cast<unsigned>(monitor.width), static_cast<unsigned>(monitor.height),
                       0, CopyFromParent, InputOutput, CopyFromParent, fields, &settings);
}

// The presenter takes the window and the surface, so both members must stay declared before it.
// The default visual and depth match the window, which copies them from the root.
MonitorWindow::MonitorWindow(DisplayConnection& connection, const Monitor& monitor, long eventMask,
                             Cursor cursor)
    : connection_(connection),
      monitor_(monitor),
      window_(CreateCoverWindow(connection, monitor, eventMask, cursor)),
      surface_(monitor.width, monitor.height),
      presenter_(connection, window_,
                 DefaultVisual(connection.Get(), DefaultScreen(connection.Get())),
                 DefaultDepth(connection.Get(), DefaultScreen(connection.Get())), surface_) {
  XStoreName(connection.Get(), window_, "Glimmerfall");
  XMapRaised(connection.Get(), window_);
}

MonitorWindow::~MonitorWindow() {
  XDestroyWindow(connection_.Get(), window_);
}

void MonitorWindow::SetCursor(Cursor cursor) {
  XDefineCursor(connection_.Get(), window_, cursor);
}

void MonitorWindow::Present(const std::vector<graphics::PixelRect>& damaged) {
  presenter_.Present(damaged);
}

}  // namespace platform::x11
