#pragma once
// The monitors of the screen, the primary first: RandR 1.5's monitors, else Xinerama's heads, else
// the whole screen as one monitor.
#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

struct Monitor {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int refreshHz = 0;  // 0 when the server reports no mode

  bool operator==(const Monitor& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};

// Never empty. RandR flags the primary; without a flag (and for Xinerama) the first one is.
std::vector<Monitor> QueryMonitors(Display* display);

}  // namespace platform::x11
