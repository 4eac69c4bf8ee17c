#include "platform/win32/win32_toolkit_window.h"

#include "platform/win32/input_events.h"
#include "platform/win32/win32_control.h"

namespace platform::win32 {

namespace {

// Caption, system menu and close box; no minimize or maximize box and no sizing border.
constexpr DWORD kTitledStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// No title bar, border or frame, and not shown.
constexpr DWORD kHiddenStyle = WS_POPUP;

}  // namespace

Win32ToolkitWindow::Win32ToolkitWindow(EventQueue& queue, const std::string& title, int x, int y,
                                       int width, int height, WindowStyle style)
    : queue_(queue) {
  if (style == WindowStyle::kHidden) {
    window_ = CreateTargetWindow(WindowClass::kToolkit, 0, title.c_str(), kHiddenStyle, x, y, width,
                                 height, nullptr, this);
    return;
  }
  // The rectangle given is the client area; the frame goes around it.
  RECT outer{x, y, x + width, y + height};
  AdjustWindowRectEx(&outer, kTitledStyle, FALSE, 0);
  window_ = CreateTargetWindow(WindowClass::kToolkit, 0, title.c_str(), kTitledStyle, outer.left,
                               outer.top, outer.right - outer.left, outer.bottom - outer.top,
                               nullptr, this);
  if (window_ != nullptr) {
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
  }
}

Win32ToolkitWindow::~Win32ToolkitWindow() {
  ReleaseWindow(window_);
}

void Win32ToolkitWindow::PostClose() {
  TEvent event;
  event.id = event_id::kWindowClose;
  event.source = this;
  queue_.Post(event);
}

bool Win32ToolkitWindow::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CLOSE:
      // Asked to close: the program decides; the window stays.
      PostClose();
      return true;
    case WM_DESTROY:
      // Destroyed while we still listen: the host destroyed the window we are a child of.
      PostClose();
      return true;
    case WM_ACTIVATEAPP:
      queue_.Post(ActivationEvent(wParam));
      return true;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const Win32Control* control = Win32Control::FromWindow(reinterpret_cast<HWND>(lParam));
      if (control == nullptr) {
        return false;
      }
      if (std::optional<TEvent> action = control->ActionFor(message, wParam)) {
        queue_.Post(*action);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform::win32
