#include "platform/win32/win32_toolkit_window.h"

#include <algorithm>

#include "platform/win32/input_events.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/window_dpi.h"

namespace platform::win32 {

namespace {

// Caption, system menu and close box; no minimize or maximize box and no sizing border.
constexpr DWORD kTitledStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// No title bar, border or frame, and not shown.
constexpr DWORD kHiddenStyle = WS_POPUP;

}  // namespace

Win32ToolkitWindow::Win32ToolkitWindow(EventQueue& queue, const std::string& title, int x, int y,
                                       int width, int height, WindowStyle style)
    : queue_(queue), width_(width), height_(height) {
  if (style == WindowStyle::kHidden) {
    style_ = kHiddenStyle;
    window_ = CreateTargetWindow(WindowClass::kToolkit, 0, title.c_str(), kHiddenStyle, x, y, width,
                                 height, nullptr, this);
    return;
  }
  style_ = kTitledStyle;
  // Made at 96 dpi first: only a window knows the density of the monitor it is on. It is sized
  // for that density before it is shown.
  RECT outer{x, y, x + width, y + height};
  AdjustWindowRectEx(&outer, kTitledStyle, FALSE, 0);
  window_ = CreateTargetWindow(WindowClass::kToolkit, 0, title.c_str(), kTitledStyle, outer.left,
                               outer.top, outer.right - outer.left, outer.bottom - outer.top,
                               nullptr, this);
  if (window_ == nullptr) {
    return;
  }
  dpi_ = WindowDpi(window_);
  font_ = CreateMessageFont(dpi_);
  MoveClientTo(x, y);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

Win32ToolkitWindow::~Win32ToolkitWindow() {
  ReleaseWindow(window_);
  if (font_ != nullptr) {
    DeleteObject(font_);
  }
}

WindowEdges Win32ToolkitWindow::OuterRect() const {
  RECT rect{};
  GetWindowRect(window_, &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

void Win32ToolkitWindow::MoveClientTo(int32_t x, int32_t y) {
  RECT outer{x, y, x + ScaleToDpi(width_, static_cast<int32_t>(dpi_)),
             y + ScaleToDpi(height_, static_cast<int32_t>(dpi_))};
  AdjustRectForDpi(outer, style_, 0, dpi_);
  SetWindowPos(window_, nullptr, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32ToolkitWindow::SetDialogKeys(const Control& defaultButton, const Control& cancelButton) {
  defaultButton_ = &defaultButton;
  cancelButton_ = &cancelButton;
}

// The box is owned by the window, which it disables until it is closed; its own loop goes on
// delivering the window's messages meanwhile.
void Win32ToolkitWindow::ShowProblem(const std::string& text) {
  std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
  title.resize(static_cast<std::size_t>(
      GetWindowTextW(window_, title.data(), static_cast<int>(title.size()))));
  MessageBoxW(window_, WideFromUtf8(text).c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

void Win32ToolkitWindow::Forget(const DpiFollower& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

bool Win32ToolkitWindow::PressDialogKey(WPARAM key) {
  if (cancelButton_ == nullptr) {
    return false;
  }
  if (key == VK_ESCAPE) {
    PostAction(*cancelButton_);
    return true;
  }
  if (key != VK_RETURN) {
    return false;
  }
  const HWND focus = GetFocus();
  for (const DpiFollower* child : children_) {
    if (child->Window() == focus && child->IsPushButton()) {
      PostAction(child->Source());
      return true;
    }
  }
  PostAction(*defaultButton_);
  return true;
}

void Win32ToolkitWindow::PostClose() {
  TEvent event;
  event.id = event_id::kWindowClose;
  event.source = this;
  queue_.Post(event);
}

void Win32ToolkitWindow::PostAction(const EventSource& source) {
  TEvent event;
  event.id = event_id::kControlAction;
  event.source = &source;
  queue_.Post(event);
}

// The system suggests where the window goes at the new density; the children and the font follow.
void Win32ToolkitWindow::FollowDpi(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  HFONT previous = font_;
  font_ = CreateMessageFont(dpi);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (DpiFollower* child : children_) {
    child->FollowDpi(dpi, font_);
  }
  if (previous != nullptr) {
    DeleteObject(previous);
  }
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
    case WM_DPICHANGED:
      if (style_ != kTitledStyle) {
        return false;
      }
      FollowDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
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
