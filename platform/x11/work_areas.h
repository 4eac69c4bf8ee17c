#pragma once
// The part of each monitor that panels leave free: the monitors of XRandR (the whole screen
// without it), each cut to the window manager's work area (_NET_WORKAREA) where that leaves
// something of it.
#include <X11/Xlib.h>

#include <vector>

#include "platform/window_system.h"

namespace platform::x11 {

// The primary monitor's first.
std::vector<WindowEdges> QueryWorkAreas(Display* display);

}  // namespace platform::x11
