#pragma once
// The dialog's native controls: trackbar, up-down, edit, button and static.
#include <optional>
#include <string>

#include "platform/events/event.h"
#include "platform/win32/windows_api.h"
#include "platform/window_system.h"

namespace platform::win32 {

class Win32Control : public Control {
 public:
  Win32Control(ControlKind kind, const std::string& text, int x, int y, int width, int height,
               HWND parent);
  ~Win32Control() override;

  bool Created() const { return window_ != nullptr; }

  void SetRange(int32_t lowest, int32_t highest) override;
  void SetPosition(int32_t position) override;
  void SetText(const std::string& text) override;
  void GiveFocus() override;

  // The control behind a child window's handle, when it is one of ours.
  static Win32Control* FromWindow(HWND window);
  // The control action that a notification to the parent (WM_COMMAND, WM_HSCROLL, WM_VSCROLL)
  // stands for, or none when this kind raises nothing for it.
  std::optional<TEvent> ActionFor(UINT message, WPARAM wParam) const;

 private:
  ControlKind kind_;
  HWND window_ = nullptr;
};

}  // namespace platform::win32
