#include "platform/win32/monitor_layout.h"

namespace platform::win32 {

// Appends the monitor's rectangle, the primary one in front.
static BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  auto& monitors = *reinterpret_cast<std::vector<WindowEdges>*>(list);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& area = info.rcMonitor;
    const WindowEdges edges{area.left, area.top, area.right, area.bottom};
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
      monitors.insert(monitors.begin(), edges);
    } else {
      monitors.push_back(edges);
    }
  }
  return TRUE;
}

std::vector<WindowEdges> DisplayMonitors() {
  std::vector<WindowEdges> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    monitors.push_back(
        WindowEdges{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  }
  return monitors;
}

WindowEdges VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return WindowEdges{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace platform::win32
