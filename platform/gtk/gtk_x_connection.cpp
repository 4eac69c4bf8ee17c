#include "platform/gtk/gtk_x_connection.h"

namespace platform {

// Popping the trap waits for the server's answer to the requests.
bool GdkXConnection::Succeeds(const std::function<void()>& requests) {
  gdk_x11_display_error_trap_push(display_);
  requests();
  return gdk_x11_display_error_trap_pop(display_) == 0;
}

}  // namespace platform
