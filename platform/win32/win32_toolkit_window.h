#pragma once
// A toolkit window: the settings dialog or the preview's own window. A titled window lays out its
// client area, its controls and canvas at the density of its monitor, and again when it moves to
// a monitor of another density (WM_DPICHANGED).
#include <string>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/win32/window_class.h"
#include "platform/window_system.h"

namespace platform::win32 {

// A child that lays itself out again at a new density, with the window's font for it.
class DpiFollower {
 public:
  virtual ~DpiFollower() = default;
  virtual HWND Window() const = 0;
  virtual void FollowDpi(UINT dpi, HFONT font) = 0;
  // Enter presses it when it has the focus.
  virtual bool IsPushButton() const { return false; }
  // The control action it raises when pressed.
  virtual const EventSource& Source() const = 0;
};

class Win32ToolkitWindow : public ToolkitWindow, private MessageTarget {
 public:
  Win32ToolkitWindow(EventQueue& queue, const std::string& title, int x, int y, int width,
                     int height, WindowStyle style);
  ~Win32ToolkitWindow() override;

  bool Created() const { return window_ != nullptr; }

  NativeHandle Handle() const override { return ToNativeHandle(window_); }
  int32_t Dpi() const override { return static_cast<int32_t>(dpi_); }
  WindowEdges OuterRect() const override;
  void MoveClientTo(int32_t x, int32_t y) override;
  void SetDialogKeys(const Control& defaultButton, const Control& cancelButton) override;
  void ShowProblem(const std::string& text) override;

  HWND Window() const { return window_; }
  HFONT Font() const { return font_; }
  // Children made in the window follow its density until they go.
  void Adopt(DpiFollower& child) { children_.push_back(&child); }
  void Forget(const DpiFollower& child);

 private:
  // Escape and Enter as the dialog's keys (see SetDialogKeys); false when the window has none.
  bool PressDialogKey(WPARAM key) override;
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;
  void PostClose();
  void PostAction(const EventSource& source);
  void FollowDpi(UINT dpi, const RECT& suggested);

  EventQueue& queue_;
  HWND window_ = nullptr;
  DWORD style_ = 0;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  int width_ = 0;  // the client area at 96 dpi
  int height_ = 0;
  HFONT font_ = nullptr;
  std::vector<DpiFollower*> children_;
  const Control* defaultButton_ = nullptr;
  const Control* cancelButton_ = nullptr;
};

}  // namespace platform::win32
