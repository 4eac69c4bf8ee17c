#pragma once
// The first connection to the environment's Wayland compositor, made patiently (see
// first_connection.h). libwayland's connect only connects the socket: a compositor that drops the
// connection shows it at the first roundtrip, so a connection counts once one has come back.
#include <wayland-client.h>

#include "platform/session/first_connection.h"

namespace platform::wayland {

// The connection, or null when no compositor took one.
inline wl_display* ConnectToCompositor() {
  wl_display* display = nullptr;
  session::ConnectPatiently(
      [&display] {
        display = wl_display_connect(nullptr);
        if (display != nullptr && wl_display_roundtrip(display) < 0) {
          wl_display_disconnect(display);
          display = nullptr;
        }
        return display != nullptr;
      },
      session::WaylandCompositorListens);
  return display;
}

}  // namespace platform::wayland
