// What the Windows checks need to know of the desktop, and a window of another program.
//   desktop_probe monitors   prints one line per monitor: left top right bottom, and "primary"
//                            for the primary one
//   desktop_probe redetect   has the display settings taken anew (as a control panel applying
//                            them does), so that the system reads its monitors again and tells
//                            every window of the change (WM_DISPLAYCHANGE)
//   desktop_probe window L T R B
//                            shows an ordinary window of that outer rectangle filled with pure
//                            magenta until it is closed or killed
//   desktop_probe place TITLE
//                            prints where the top-level window of that title lies: its outer
//                            rectangle, its client area's top-left corner and the work area of
//                            the monitor it is on, as "L T R B X Y WL WT WR WB"
//   desktop_probe display-state TITLE STATE
//                            tells the top-level window of that title that the console display
//                            went off (0), on (1) or dimmed (2), as the system does: the
//                            power-setting broadcast's record lies in the window's own process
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

// GUID_CONSOLE_DISPLAY_STATE.
constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

int SendDisplayState(const char* title, DWORD state) {
  HWND window = FindWindowA(nullptr, title);
  DWORD processId = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &processId) == 0) {
    return 1;
  }
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) {
    return 1;
  }
  // The record with its one DWORD of data, written where the receiver can read it.
  alignas(POWERBROADCAST_SETTING) unsigned char
      record[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)] = {};
  auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(record);
  setting->PowerSetting = kConsoleDisplayState;
  setting->DataLength = sizeof(DWORD);
  std::memcpy(setting->Data, &state, sizeof state);
  void* remote = VirtualAllocEx(process, nullptr, sizeof record, MEM_COMMIT, PAGE_READWRITE);
  int status = 1;
  if (remote != nullptr && WriteProcessMemory(process, remote, record, sizeof record, nullptr)) {
    SendMessageA(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                 reinterpret_cast<LPARAM>(remote));
    status = 0;
  }
  if (remote != nullptr) {
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return status;
}

int PrintPlace(const char* title) {
  HWND window = FindWindowA(nullptr, title);
  RECT outer;
  POINT client{0, 0};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (window == nullptr || !GetWindowRect(window, &outer) || !ClientToScreen(window, &client) ||
      !GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
    return 1;
  }
  std::printf("%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", outer.left, outer.top, outer.right,
              outer.bottom, client.x, client.y, info.rcWork.left, info.rcWork.top,
              info.rcWork.right, info.rcWork.bottom);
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
  if (argc == 3 && std::strcmp(argv[1], "place") == 0) {
    SetProcessDPIAware();
    return PrintPlace(argv[2]);
  }
  if (argc == 4 && std::strcmp(argv[1], "display-state") == 0) {
    return SendDisplayState(argv[2], static_cast<DWORD>(std::atoi(argv[3])));
  }
  if (argc == 6 && std::strcmp(argv[1], "window") == 0) {
    SetProcessDPIAware();
    return ShowMagentaWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                             std::atoi(argv[5]));
  }
  std::fprintf(stderr,
               "usage: desktop_probe monitors | redetect | window LEFT TOP RIGHT BOTTOM | "
               "place TITLE | display-state TITLE STATE\n");
  return 2;
}
