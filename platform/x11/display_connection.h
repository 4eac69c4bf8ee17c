#pragma once
// The program's one connection to the X server. Every X error lands in its own handler, never in
// Xlib's default one (which would end the process with another exit code than 0), and each
// window's events go to the object that owns or watches that window.
#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/x11/x_connection.h"

namespace platform::x11 {

// An object that owns or watches X windows and wants their events.
class WindowEventHandler {
 public:
  virtual ~WindowEventHandler() = default;
  virtual void HandleEvent(const XEvent& event) = 0;
  // The window was named in a BadWindow error: it no longer exists.
  virtual void HandleWindowGone(Window window) = 0;
};

class DisplayConnection final : public XConnection {
 public:
  // None when no display can be reached.
  static std::unique_ptr<DisplayConnection> Open();
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

  Display* Get() const override { return display_; }
  Window Root() const { return DefaultRootWindow(display_); }
  int FileDescriptor() const { return ConnectionNumber(display_); }

  // Routes the window's events (and its BadWindow errors) to handler until Unregister.
  void Register(Window window, WindowEventHandler& handler);
  void Unregister(Window window);
  WindowEventHandler* HandlerOf(Window window) const;

  // Delivers every event the server has sent, without blocking, then tells the handlers of
  // windows named in BadWindow errors.
  void DispatchPending();

  // Asks for close requests (WM_DELETE_WINDOW) instead of the window manager killing the client.
  void AcceptCloseRequests(Window window);
  bool IsCloseRequest(const XEvent& event) const;

  // Whether the handle names a window, answered without any error escaping.
  bool WindowExists(Window window);
  bool Succeeds(const std::function<void()>& requests) override;

  // The handler of a lost connection, for every connection of the process.
  static int EndQuietly(Display* display);

 private:
  explicit DisplayConnection(Display* display);
  static int RecordError(Display* display, XErrorEvent* error);

  Display* display_;
  Atom protocols_;
  Atom deleteWindow_;
  std::map<Window, WindowEventHandler*> handlers_;
  std::vector<Window> vanishedWindows_;
  uint64_t errorCount_ = 0;
};

}  // namespace platform::x11
