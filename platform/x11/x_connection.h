#pragma once
// An X connection as a frame presenter uses it. Our own connection counts its errors; the dialog
// toolkit's connection (GDK's) ends the process on any error that it has not been told to expect,
// so each connection decides how a request that may fail is sent.
#include <X11/Xlib.h>

#include <functional>

namespace platform::x11 {

class XConnection {
 public:
  virtual Display* Get() const = 0;
  // Sends the requests and waits until the server has handled them; false when any of them
  // raised an X error, which then goes no further.
  virtual bool Succeeds(const std::function<void()>& requests) = 0;

 protected:
  ~XConnection() = default;
};

}  // namespace platform::x11
