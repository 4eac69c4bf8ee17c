#pragma once
// The monitors of the screen, the primary first: RandR 1.5's monitors, else Xinerama's heads, else
// the whole screen as one monitor.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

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

// The refresh rate of a mode line in whole hertz, rounded to the nearest: a 59.94 Hz mode counts
// as 60. 0 for a mode without timings.
int ModeRate(const XRRModeInfo& mode);

// Never empty. RandR flags the primary; without a flag (and for Xinerama) the first one is.
std::vector<Monitor> QueryMonitors(Display* display);

}  // namespace platform::x11
