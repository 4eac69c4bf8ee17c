#include "platform/win32/win32_backend.h"

#include "platform/native_backend.h"
#include "platform/win32/monitor_layout.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_canvas.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_full_screen_display.h"
#include "platform/win32/win32_toolkit_window.h"

#include <vector>

namespace platform {

std::unique_ptr<Backend> CreateNativeBackend(WindowUse) {
  return std::make_unique<win32::Win32Backend>();
}

namespace win32 {

namespace {

// The system parameter that tells Windows a screen saver runs.
constexpr UINT SPI_SETSCREENSAVERRUNNING_VALUE = 97;

// A Windows rectangle as the edges the program reads.
WindowEdges Edges(const RECT& rect) {
  return WindowEdges{rect.left, rect.top, rect.right, rect.bottom};
}

// A created object, or none when its window could not be made.
template <typename Object>
std::unique_ptr<Object> IfCreated(std::unique_ptr<Object> object) {
  return object->Created() ? std::move(object) : nullptr;
}

bool IsArrowKey(const MSG& message) {
  return message.message == WM_KEYDOWN &&
         (message.wParam == VK_LEFT || message.wParam == VK_RIGHT || message.wParam == VK_UP ||
          message.wParam == VK_DOWN);
}

// Escape and Enter go to the dialog's own keys when its window has them.
bool TakenAsDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.hwnd == nullptr ||
      (message.wParam != VK_ESCAPE && message.wParam != VK_RETURN)) {
    return false;
  }
  MessageTarget* window = TargetOf(GetAncestor(message.hwnd, GA_ROOT));
  return window != nullptr && window->PressDialogKey(message.wParam);
}

// Offers a message for a tab-stop child control to its top-level window's dialog keyboard
// navigation; true when the navigation took it. Arrow keys stay with the control (the trackbar,
// the field, the stepper): the dialog has no groups to move through.
bool TakenByDialogNavigation(MSG& message) {
  if (message.hwnd == nullptr || (GetWindowLongA(message.hwnd, GWL_STYLE) & WS_TABSTOP) == 0 ||
      IsArrowKey(message)) {
    return false;
  }
  HWND topLevel = GetAncestor(message.hwnd, GA_ROOT);
  return topLevel != nullptr && topLevel != message.hwnd && IsDialogMessageA(topLevel, &message);
}

// Hands a message to dialog navigation or else to its window procedure.
void Deliver(MSG& message) {
  if (TakenAsDialogKey(message) || TakenByDialogNavigation(message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

// The clock pacer and the tick deadlines need the millisecond counter and Sleep to a millisecond.
Win32Backend::Win32Backend() {
  timeBeginPeriod(1);
}

Win32Backend::~Win32Backend() {
  timeEndPeriod(1);
}

uint32_t Win32Backend::Milliseconds() {
  return timeGetTime();
}

// UTF-8, from the wide call: the 8-bit one gives '?' for characters outside the ANSI code page.
std::string Win32Backend::ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      return Utf8FromWide(std::wstring(path.data(), length));
    }
    path.resize(path.size() * 2);
  }
}

// A run that holds the session's mutex is a saver already running, whatever the system reports.
void Win32Backend::SetScreenSaverRunning(int32_t running, int32_t* previous) {
  if (running != 0 && !runningMutex_.Take()) {
    *previous = 1;
    return;
  }
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING_VALUE, static_cast<UINT>(running), previous, 0);
  if (running == 0) {
    runningMutex_.Give();
  }
}

void Win32Backend::OpenWebAddress(const std::string& address) {
  ShellExecuteA(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
}

std::optional<DesktopMode> Win32Backend::QueryDesktop() {
  HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  if (dc == nullptr) {
    return std::nullopt;
  }
  DesktopMode mode;
  mode.width = GetDeviceCaps(dc, HORZRES);
  mode.height = GetDeviceCaps(dc, VERTRES);
  mode.bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
  mode.planes = GetDeviceCaps(dc, PLANES);
  mode.refreshHz = GetDeviceCaps(dc, VREFRESH);
  ReleaseDC(desktop, dc);
  return mode;
}

void Win32Backend::SleepUntil(uint32_t deadlineMs) {
  const uint32_t now = Milliseconds();
  if (!DeadlineReached(now, deadlineMs)) {
    Sleep(deadlineMs - now);
  }
}

std::unique_ptr<FullScreenDisplay> Win32Backend::OpenFullScreen(const FullScreenRequest& request) {
  return IfCreated(std::make_unique<Win32FullScreenDisplay>(*queue_, request));
}

std::optional<NativeHandle> Win32Backend::DesktopWindow() {
  return ToNativeHandle(GetDesktopWindow());
}

WindowEdges Win32Backend::DesktopRect() {
  return VirtualScreen();
}

// Each monitor's rcWork, the part the task bar leaves; the primary's first.
std::vector<WindowEdges> Win32Backend::WorkAreas() {
  const std::vector<WindowEdges> areas = MonitorRects(&MONITORINFO::rcWork);
  return areas.empty() ? Backend::WorkAreas() : areas;
}

std::optional<WindowEdges> Win32Backend::ClientRect(NativeHandle window) {
  RECT rect;
  if (!GetClientRect(ToHwnd(window), &rect)) {
    return std::nullopt;
  }
  return Edges(rect);
}

std::optional<WindowEdges> Win32Backend::WindowRect(NativeHandle window) {
  RECT rect;
  if (!GetWindowRect(ToHwnd(window), &rect)) {
    return std::nullopt;
  }
  return Edges(rect);
}

std::unique_ptr<ToolkitWindow> Win32Backend::CreateToolkitWindow(const std::string& title,
                                                                 int32_t x, int32_t y,
                                                                 int32_t width, int32_t height,
                                                                 WindowStyle style) {
  return IfCreated(
      std::make_unique<Win32ToolkitWindow>(*queue_, title, x, y, width, height, style));
}

// SetWindowLongA with GWL_HWNDPARENT fails in a 64-bit process: the pointer-sized call does the
// same there.
void Win32Backend::MakeVisibleChild(NativeHandle window, NativeHandle parent) {
  HWND child = ToHwnd(window);
  HWND host = ToHwnd(parent);
  SetWindowLongPtrA(child, GWL_STYLE, WS_CHILD | WS_VISIBLE);
  SetParent(child, host);
  SetWindowLongPtrA(child, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(host));
}

std::unique_ptr<Control> Win32Backend::CreateControl(ControlKind kind, const std::string& text,
                                                     int32_t x, int32_t y, int32_t width,
                                                     int32_t height, ToolkitWindow& parent) {
  auto* window = dynamic_cast<Win32ToolkitWindow*>(&parent);
  if (window == nullptr) {
    return nullptr;
  }
  return IfCreated(std::make_unique<Win32Control>(kind, text, x, y, width, height, *window));
}

std::unique_ptr<Canvas> Win32Backend::CreateCanvas(int32_t x, int32_t y, int32_t width,
                                                   int32_t height, ToolkitWindow& parent,
                                                   bool bordered) {
  auto* window = dynamic_cast<Win32ToolkitWindow*>(&parent);
  if (window == nullptr) {
    return nullptr;
  }
  return IfCreated(std::make_unique<Win32Canvas>(*queue_, *window, x, y, width, height, bordered));
}

void Win32Backend::StartTicksWhenNeeded() {
  if (!ticks_) {
    ticks_ = std::make_unique<TickSource>(*timers_, *queue_);
  }
  ticks_->StartWhenNeeded();
}

void Win32Backend::WaitAndDeliverMessages() {
  StartTicksWhenNeeded();
  MSG message;
  if (GetMessageA(&message, nullptr, 0, 0) > 0) {
    Deliver(message);
  }
  DeliverPendingMessages();
}

void Win32Backend::DeliverPendingMessages() {
  StartTicksWhenNeeded();
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    Deliver(message);
  }
}

}  // namespace win32
}  // namespace platform
