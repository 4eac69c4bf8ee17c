/*
 * Queries Windows afresh on every call and returns the monitors' edges, caching nothing.
 * MonitorRects runs the enumeration, with AddMonitor collecting into a RectList, and
 * DisplayMonitors builds on it.
 */
#include "platform/win32/monitor_layout.h"

namespace platform::win32 {

namespace {

struct RectList {
  RECT MONITORINFO::*part;
  std::vector<WindowEdges> rects;
};

// Appends the monitor's rectangle, the primary one in front.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  auto& found = *reinterpret_cast<RectList*>(list);
  MONITORINFO info{};
  // GetMonitorInfoA fails unless the size is filled in first.
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& area = info.*found.part;
    const WindowEdges edges{area.left, area.top, area.right, area.bottom};
    const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    // Found as A, primary, B, the list ends as primary, A, B.
    found.rects.insert(primary ? found.rects.begin() : found.rects.end(), edges);
  }
  // TRUE keeps the enumeration going, even past a monitor that gave no information.
  return TRUE;
}

}  // namespace

std::vector<WindowEdges> MonitorRects(RECT MONITORINFO::*part) {
  RectList found{part, {}};
  // The callbacks finish before this returns, so a local can collect the results.
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&found));
  return found.rects;
}

std::vector<WindowEdges> DisplayMonitors() {
  std::vector<WindowEdges> monitors = MonitorRects(&MONITORINFO::rcMonitor);
  if (monitors.empty()) {
    monitors.push_back(
        WindowEdges{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  }
  return monitors;
}

WindowEdges VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  // With left -1920 and width 3840, the right edge is 1920.
  return WindowEdges{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace platform::win32
