#pragma once
// The dialog's native controls: trackbar, up-down, edit, buttons and static.
#include <optional>
#include <string>

#include "platform/events/event.h"
#include "platform/win32/win32_toolkit_window.h"
#include "platform/win32/windows_api.h"
#include "platform/window_system.h"

namespace platform::win32 {

// Its rectangle is given at 96 dpi and laid out at its window's density, in its window's font.
class Win32Control : public Control, private DpiFollower {
 public:
  Win32Control(ControlKind kind, const std::string& text, int x, int y, int width, int height,
               Win32ToolkitWindow& parent);
  ~Win32Control() override;

  bool Created() const { return window_ != nullptr; }

  void SetRange(int32_t lowest, int32_t highest) override;
  void SetPosition(int32_t position) override;
  void SetText(const std::string& text) override;
  std::string Text() const override;
  void GiveFocus() override;
  void SetEnabled(bool enabled) override;

  // The control behind a child window's handle, when it is one of ours.
  static Win32Control* FromWindow(HWND window);
  // The control action that a notification to the parent (WM_COMMAND, WM_HSCROLL, WM_VSCROLL)
  // stands for, or none when this kind raises nothing for it.
  std::optional<TEvent> ActionFor(UINT message, WPARAM wParam) const;

 private:
  HWND Window() const override { return window_; }
  void FollowDpi(UINT dpi, HFONT font) override;
  bool IsPushButton() const override { return kind_ == ControlKind::kPushButton; }
  const EventSource& Source() const override { return *this; }

  ControlKind kind_;
  Win32ToolkitWindow& parent_;
  int x_;
  int y_;
  int width_;
  int height_;
  HWND window_ = nullptr;
  HFONT ownFont_ = nullptr;   // the count field's smaller font, where the labels' does not fit
  bool settingText_ = false;  // the edit's change notifications come from SetText, not the user
};

}  // namespace platform::win32
