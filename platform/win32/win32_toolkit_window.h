#pragma once
// A toolkit window: the settings dialog or the preview's own window.
#include <string>

#include "platform/events/event_queue.h"
#include "platform/win32/window_class.h"
#include "platform/window_system.h"

namespace platform::win32 {

class Win32ToolkitWindow : public ToolkitWindow, private MessageTarget {
 public:
  Win32ToolkitWindow(EventQueue& queue, const std::string& title, int x, int y, int width,
                     int height, WindowStyle style);
  ~Win32ToolkitWindow() override;

  bool Created() const { return window_ != nullptr; }

  NativeHandle Handle() const override { return ToNativeHandle(window_); }

 private:
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;
  void PostClose();

  EventQueue& queue_;
  HWND window_ = nullptr;
};

}  // namespace platform::win32
