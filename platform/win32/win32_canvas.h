#pragma once
// A canvas: a child window whose client area shows a drawing surface.
#include "platform/events/event_queue.h"
#include "platform/graphics/surface.h"
#include "platform/win32/window_class.h"
#include "platform/window_system.h"

namespace platform::win32 {

class Win32Canvas : public Canvas, private MessageTarget {
 public:
  // x, y, width and height are the outer rectangle in the parent's client area; a bordered canvas
  // has a sunken client edge, and its surface is the client area inside it.
  Win32Canvas(EventQueue& queue, HWND parent, int x, int y, int width, int height, bool bordered);
  ~Win32Canvas() override;

  bool Created() const { return window_ != nullptr; }

  graphics::Surface& DrawingSurface() override { return surface_; }
  void RequestRedraw() override;
  void Present() override;

 private:
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;
  void Post(TEvent event);

  EventQueue& queue_;
  graphics::Surface surface_;
  HWND window_ = nullptr;
};

}  // namespace platform::win32
