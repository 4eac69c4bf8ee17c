#pragma once
// The monitors as XRandR reports them: the primary one (the first when none is flagged) runs the
// scene, the others are covered in black. Without XRandR the whole screen is one monitor.
#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

struct Monitor {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int refreshHz = 0;  // 0 when the server reports no mode
};

struct MonitorLayout {
  Monitor primary;
  std::vector<Monitor> others;
};

MonitorLayout QueryMonitors(Display* display);

}  // namespace platform::x11
