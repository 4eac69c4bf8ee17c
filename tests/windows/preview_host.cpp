// A host window for the preview, as the system's screen-saver settings page makes one.
//   preview_host other SAVER.scr  starts the saver with /p and the host's handle in another
//   process,
//                                 checks the window relationships, destroys the host and expects
//                                 the saver to end.
//   preview_host same             runs the preview in this process, checks that the host's client
//                                 area shows the scene, then destroys the host and expects the
//                                 preview to return.
//   preview_host host-exits SAVER.scr
//                                 the host window belongs to a process that ends without
//                                 destroying it; the saver must end soon after.
//   preview_host cannot-host SAVER.scr
//                                 /p with the desktop window and with a host of no client area:
//                                 the saver ends at once.
//   preview_host exiting-host     (used by host-exits) makes a host window, prints its handle,
//                                 and once a window of another process is its child, waits half a
//                                 second and ends without destroying it.
// Prints one line per check and exits non-zero when one fails.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#undef LoadImage
#undef CreateWindow
#undef DrawText

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/native_backend.h"

namespace {

constexpr int kClientWidth = 152;
constexpr int kClientHeight = 112;
constexpr UINT_PTR kCheckTimer = 1;

int failures = 0;

void Check(bool passed, const char* what) {
  std::printf("%s: %s\n", passed ? "ok" : "FAILED", what);
  std::fflush(stdout);
  failures += passed ? 0 : 1;
}

HWND CreateHost(WNDPROC procedure) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = "PreviewHost";
  RegisterClassA(&windowClass);
  RECT outer{100, 100, 100 + kClientWidth, 100 + kClientHeight};
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  AdjustWindowRect(&outer, style, FALSE);
  return CreateWindowExA(0, "PreviewHost", "Preview host", style, outer.left, outer.top,
                         outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

// Delivers this thread's messages until the process ends or the time is up; true when it ended.
bool PumpUntilExit(HANDLE process, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (MsgWaitForMultipleObjects(1, &process, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0) {
      return true;
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&message);
    }
  }
  return false;
}

// Delivers messages until found() is true (then true) or the process ends or time runs out.
template <typename Condition>
bool PumpUntil(Condition found, HANDLE process) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (found()) {
      return true;
    }
    if (PumpUntilExit(process, 50)) {
      return false;
    }
  }
  return false;
}

// The first child window of host that the process made, if any yet.
HWND ForeignChild(HWND host, DWORD processId) {
  for (HWND child = GetWindow(host, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(child, &owner);
    if (owner == processId) {
      return child;
    }
  }
  return nullptr;
}

std::string HandleText(HWND window) {
  return std::to_string(static_cast<long>(reinterpret_cast<intptr_t>(window)));
}

// Starts the saver with /p and the handle; false when it does not start.
bool StartPreview(const std::string& saver, const std::string& handle,
                  PROCESS_INFORMATION& process) {
  std::string commandLine = "\"" + saver + "\" /p " + handle;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  process = PROCESS_INFORMATION{};
  const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, &startup, &process) != 0;
  Check(started, "the saver starts");
  return started;
}

// The saver ended within the time, with exit code 0.
void ExpectEnds(PROCESS_INFORMATION& process, DWORD timeoutMs, const std::string& what) {
  const DWORD start = GetTickCount();
  const bool ended = PumpUntilExit(process.hProcess, timeoutMs);
  std::printf("    (ended after %lu ms)\n", static_cast<unsigned long>(GetTickCount() - start));
  Check(ended, ("the saver ends " + what).c_str());
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  Check(exitCode == 0, "with exit code 0");
  TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

int RunInOtherProcess(const std::string& saver) {
  HWND host = CreateHost(DefWindowProcA);
  PROCESS_INFORMATION process{};
  if (!StartPreview(saver, HandleText(host), process)) {
    return 1;
  }
  HWND child = nullptr;
  PumpUntil([&] { return (child = ForeignChild(host, process.dwProcessId)) != nullptr; },
            process.hProcess);
  Check(child != nullptr, "the saver's window becomes a child of the host");
  if (child != nullptr) {
    // Wine may show the new parent a moment before another process reads the new style word.
    Check(PumpUntil(
              [&] {
                const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
                return (style & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE) &&
                       (style & WS_POPUP) == 0;
              },
              process.hProcess),
          "its style word is a visible child's");
    Check(GetAncestor(child, GA_PARENT) == host, "its parent is the host");
    RECT childRect;
    GetWindowRect(child, &childRect);
    POINT origin{0, 0};
    ClientToScreen(host, &origin);
    Check(childRect.left == origin.x && childRect.top == origin.y &&
              childRect.right - childRect.left == kClientWidth &&
              childRect.bottom - childRect.top == kClientHeight,
          "it covers the host's client area exactly");
    Check(PumpUntil([&] { return GetWindow(child, GW_CHILD) != nullptr; }, process.hProcess),
          "it holds the canvas");
  }
  DestroyWindow(host);
  ExpectEnds(process, 10000, "when the host is destroyed");
  return failures == 0 ? 0 : 1;
}

int RunExitingHost() {
  HWND host = CreateHost(DefWindowProcA);
  std::printf("%s\n", HandleText(host).c_str());
  std::fflush(stdout);
  const DWORD self = GetCurrentProcessId();
  for (;;) {
    HWND child = GetWindow(host, GW_CHILD);
    DWORD owner = self;
    if (child != nullptr) {
      GetWindowThreadProcessId(child, &owner);
    }
    if (owner != self) {
      break;
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&message);
    }
    Sleep(20);
  }
  Sleep(500);
  ExitProcess(0);
}

// The host lives in a process of its own that ends without destroying its window.
int RunWithExitingHost(const std::string& self, const std::string& saver) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inheritable, 0);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::string commandLine = "\"" + self + "\" exiting-host";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION hostProcess{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &hostProcess)) {
    Check(false, "the host process starts");
    return 1;
  }
  CloseHandle(writeEnd);
  std::string handle;
  char c = 0;
  DWORD got = 0;
  while (ReadFile(readEnd, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
    handle += c;
  }
  Check(!handle.empty(), "the host process names its window");
  PROCESS_INFORMATION saverProcess{};
  if (handle.empty() || !StartPreview(saver, handle, saverProcess)) {
    return 1;
  }
  Check(WaitForSingleObject(hostProcess.hProcess, 30000) == WAIT_OBJECT_0,
        "the host process ends once the preview is its window's child");
  ExpectEnds(saverProcess, 5000, "after the host's process ended");
  return failures == 0 ? 0 : 1;
}

// Hosts that cannot hold a preview: the saver ends at once (it used to run until killed).
int RunInHostsThatCannotHost(const std::string& saver) {
  HWND empty = CreateHost(DefWindowProcA);
  SetWindowPos(empty, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  GetClientRect(empty, &client);
  Check(client.right == 0 || client.bottom == 0, "the empty host has no client area");
  const struct {
    const char* what;
    HWND host;
  } cases[] = {{"in the desktop window", GetDesktopWindow()}, {"in a host of no area", empty}};
  for (const auto& c : cases) {
    PROCESS_INFORMATION process{};
    if (!StartPreview(saver, HandleText(c.host), process)) {
      continue;
    }
    ExpectEnds(process, 10000, c.what);
  }
  DestroyWindow(empty);
  return failures == 0 ? 0 : 1;
}

// The distinct colours on the screen over the host's client area.
std::size_t ColoursShown(HWND host) {
  POINT origin{0, 0};
  ClientToScreen(host, &origin);
  HDC screen = GetDC(nullptr);
  std::set<COLORREF> colours;
  for (int y = 0; y < kClientHeight; y += 2) {
    for (int x = 0; x < kClientWidth; x += 2) {
      colours.insert(GetPixel(screen, origin.x + x, origin.y + y));
    }
  }
  ReleaseDC(nullptr, screen);
  return colours.size();
}

LRESULT CALLBACK SameProcessHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kCheckTimer) {
    KillTimer(window, kCheckTimer);
    // A white host shows one colour; the photograph with the gifts shows hundreds.
    Check(ColoursShown(window) > 100, "the host's client area shows the scene");
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int RunInThisProcess() {
  HWND host = CreateHost(SameProcessHost);
  SetTimer(host, kCheckTimer, 1500, nullptr);
  const long handle = static_cast<long>(reinterpret_cast<intptr_t>(host));
  glimmerfall::RunGlimmerfall(platform::CreateNativeBackend(),
                              {"preview_host", "/p", std::to_string(handle)});
  Check(!IsWindow(host), "the preview returns once the host is destroyed");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (arguments.size() == 3 && arguments[1] == "other") {
    return RunInOtherProcess(arguments[2]);
  }
  if (arguments.size() == 2 && arguments[1] == "same") {
    return RunInThisProcess();
  }
  if (arguments.size() == 3 && arguments[1] == "host-exits") {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    return RunWithExitingHost(self, arguments[2]);
  }
  if (arguments.size() == 3 && arguments[1] == "cannot-host") {
    return RunInHostsThatCannotHost(arguments[2]);
  }
  if (arguments.size() == 2 && arguments[1] == "exiting-host") {
    return RunExitingHost();
  }
  std::fprintf(stderr,
               "usage: preview_host other|host-exits|cannot-host SAVER.scr | preview_host same\n");
  return 2;
}
