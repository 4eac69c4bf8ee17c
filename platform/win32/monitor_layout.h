#pragma once
// The monitors as Windows lays them out now.
#include <vector>

#include "platform/win32/windows_api.h"

namespace platform::win32 {

// One rectangle of each monitor's information (&MONITORINFO::rcMonitor, the whole monitor, or
// &MONITORINFO::rcWork, the part the task bar leaves), the primary's first; empty when the system
// gives no answer.
std::vector<WindowEdges> MonitorRects(RECT MONITORINFO::*part);

// Each monitor's rectangle in screen coordinates, where the primary starts at 0,0 and a monitor
// left of or above it has negative edges; the primary comes first, the others in the system's
// order. Never empty: without an answer the primary screen's size stands for the whole.
std::vector<WindowEdges> DisplayMonitors();

// The rectangle that holds every monitor (the virtual screen).
WindowEdges VirtualScreen();

}  // namespace platform::win32
