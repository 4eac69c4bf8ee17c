#pragma once
// What the tests' input helpers share: a pause between steps and the connection to the compositor.
#include <time.h>
#include <wayland-client.h>

#include <cstdio>

namespace helpers {

inline void PauseMs(long ms) {
  timespec pause{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

// The compositor at WAYLAND_DISPLAY; none (and a line on stderr naming the helper) when absent.
inline wl_display* ConnectToCompositor(const char* helper) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: no compositor\n", helper);
  }
  return display;
}

}  // namespace helpers
