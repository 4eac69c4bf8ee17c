#pragma once
// GDK's own X connection, for presenting frames in windows of the dialog without a second
// connection. An X error GDK was not told to expect ends the process, so requests that may fail
// go inside one of its error traps.
#include <gdk/gdkx.h>

#include "platform/x11/x_connection.h"

namespace platform {

class GdkXConnection final : public x11::XConnection {
 public:
  explicit GdkXConnection(GdkDisplay* display) : display_(display) {}

  Display* Get() const override { return gdk_x11_display_get_xdisplay(display_); }
  bool Succeeds(const std::function<void()>& requests) override;

 private:
  GdkDisplay* display_;
};

}  // namespace platform
