// What the Windows checks need to know of the desktop, and a window of another program.
//   desktop_probe monitors   prints one line per monitor: left top right bottom, and "primary"
//                            for the primary one
//   desktop_probe redetect   has the display settings taken anew (as a control panel applying
//                            them does), so that the system reads its monitors again and tells
//                            every window of the change (WM_DISPLAYCHANGE)
//   desktop_probe window L T R B
//                            shows an ordinary window of that outer rectangle filled with pure
//                            magenta until it is closed or killed
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Prints the monitor's rectangle.
BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    std::printf("%ld %ld %ld %ld%s\n", info.rcMonitor.left, info.rcMonitor.top,
                info.rcMonitor.right, info.rcMonitor.bottom,
                (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? " primary" : "");
  }
  return TRUE;
}

// Paints the whole window magenta; ends the program when the window goes.
LRESULT CALLBACK MagentaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
      FillRect(reinterpret_cast<HDC>(wParam), &client, magenta);
      DeleteObject(magenta);
      return 1;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

int ShowMagentaWindow(int left, int top, int right, int bottom) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = MagentaProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "DesktopProbeWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Another program",
                                WS_POPUP | WS_VISIBLE, left, top, right - left, bottom - top,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  std::printf("window shown\n");
  std::fflush(stdout);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "monitors") == 0) {
    SetProcessDPIAware();
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "redetect") == 0) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
      return 1;
    }
    return ChangeDisplaySettingsExA(nullptr, &mode, nullptr, CDS_RESET, nullptr) ==
                   DISP_CHANGE_SUCCESSFUL
               ? 0
               : 1;
  }
  if (argc == 6 && std::strcmp(argv[1], "window") == 0) {
    SetProcessDPIAware();
    return ShowMagentaWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                             std::atoi(argv[5]));
  }
  std::fprintf(stderr, "usage: desktop_probe monitors | redetect | window LEFT TOP RIGHT BOTTOM\n");
  return 2;
}
