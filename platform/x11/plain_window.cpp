/*
 * Keeps one unmapped, borderless X window that can later be moved into a host window and shown
 * there. Both windows are registered with the connection under this one handler, so a close
 * request or a DestroyNotify for either ends in PostClose. That only queues an event; the object
 * and its window stay until the destructor runs.
 */
#include "platform/x11/plain_window.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace platform::x11 {

PlainWindow::PlainWindow(DisplayConnection& connection, EventQueue& queue, const std::string& title,
                         int x, int y, int width, int height)
    : connection_(connection), queue_(queue), x_(x), y_(y), width_(width), height_(height) {
  Display* display = connection.Get();
  // X windows cannot be empty; a window of no area is one pixel that nothing is drawn on.
  window_ = XCreateSimpleWindow(display, connection.Root(), x, y,
                                static_cast<unsigned>(std::max(1, width)),
                                static_cast<unsigned>(std::max(1, height)), 0, 0,
                                BlackPixel(display, DefaultScreen(display)));
  XStoreName(display, window_, title.c_str());
  XSelectInput(display, window_, StructureNotifyMask);
  connection.AcceptCloseRequests(window_);
  connection.Register(window_, *this);
}

PlainWindow::~PlainWindow() {
  connection_.Unregister(window_);
  // Nonzero only after BecomeVisibleChildOf found its host. The host is not ours, so it is
  // released but not destroyed.
  if (host_ != 0) {
    connection_.Unregister(host_);
    XSelectInput(connection_.Get(), host_, NoEventMask);
  }
  XDestroyWindow(connection_.Get(), window_);
}

void PlainWindow::MoveClientTo(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  XMoveWindow(connection_.Get(), window_, x, y);
}

void PlainWindow::BecomeVisibleChildOf(Window host) {
  if (!connection_.WindowExists(host)) {
    PostClose();
    return;
  }
  host_ = host;
  connection_.Register(host_, *this);
  Display* display = connection_.Get();
  // Watching first: a host destroyed from here on is noticed by its DestroyNotify.
  XSelectInput(display, host_, StructureNotifyMask);
  // The stored position now counts from the host's corner: 10, 20 means 10 right of and 20 below
  // it.
  XReparentWindow(display, window_, host_, x_, y_);
  XMapWindow(display, window_);
  // No reply is awaited here, so the requests could otherwise sit in Xlib's output buffer.
  XFlush(display);
}

void PlainWindow::PostClose() {
  TEvent close;
  close.id = event_id::kWindowClose;
  close.source = this;
  queue_.Post(close);
}

void PlainWindow::HandleEvent(const XEvent& event) {
  if (connection_.IsCloseRequest(event) || event.type == DestroyNotify) {
    PostClose();
  }
}

void PlainWindow::HandleWindowGone(Window) {
  PostClose();
}

}  // namespace platform::x11
