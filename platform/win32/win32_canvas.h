#pragma once
// A canvas: a child window whose client area shows a drawing surface.
#include "platform/events/event_queue.h"
#include "platform/graphics/surface.h"
#include "platform/win32/win32_toolkit_window.h"
#include "platform/win32/window_class.h"
#include "platform/window_system.h"

namespace platform::win32 {

class Win32Canvas : public Canvas, private MessageTarget, private DpiFollower {
 public:
  // x, y, width and height are the outer rectangle in the parent's client area at 96 dpi; a
  // bordered canvas has a sunken client edge, and its surface is the client area inside it, in
  // the screen's pixels.
  Win32Canvas(EventQueue& queue, Win32ToolkitWindow& parent, int x, int y, int width, int height,
              bool bordered);
  ~Win32Canvas() override;

  bool Created() const { return window_ != nullptr; }

  graphics::Surface& DrawingSurface() override { return surface_; }
  void RequestRedraw() override;
  void Present() override;

 private:
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;
  void Post(TEvent event);
  HWND Window() const override { return window_; }
  // Resizes the canvas and its surface, and tells the program the new size.
  void FollowDpi(UINT dpi, HFONT font) override;
  const EventSource& Source() const override { return *this; }
  void FitSurface();

  EventQueue& queue_;
  Win32ToolkitWindow& parent_;
  int x_;
  int y_;
  int width_;
  int height_;
  graphics::Surface surface_;
  HWND window_ = nullptr;
};

}  // namespace platform::win32
