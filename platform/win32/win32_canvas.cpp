#include "platform/win32/win32_canvas.h"

#include "platform/win32/input_events.h"
#include "platform/win32/pixel_copy.h"

namespace platform::win32 {

namespace {

constexpr DWORD kCanvasStyle = WS_CHILD | WS_VISIBLE;

DWORD EdgeStyle(bool bordered) {
  return bordered ? WS_EX_CLIENTEDGE : 0;
}

// The client size that an outer size leaves inside the canvas's edges.
graphics::Surface ClientSurface(int width, int height, bool bordered) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kCanvasStyle, FALSE, EdgeStyle(bordered));
  return graphics::Surface(width - (frame.right - frame.left), height - (frame.bottom - frame.top));
}

}  // namespace

Win32Canvas::Win32Canvas(EventQueue& queue, HWND parent, int x, int y, int width, int height,
                         bool bordered)
    : queue_(queue), surface_(ClientSurface(width, height, bordered)) {
  window_ = CreateTargetWindow(WindowClass::kCanvas, EdgeStyle(bordered), "", kCanvasStyle, x, y,
                               width, height, parent, this);
}

Win32Canvas::~Win32Canvas() {
  ReleaseWindow(window_);
}

void Win32Canvas::RequestRedraw() {
  InvalidateRect(window_, nullptr, FALSE);
}

void Win32Canvas::Present() {
  const std::vector<graphics::PixelRect> damaged = surface_.FinishFrame();
  if (HDC dc = GetDC(window_)) {
    CopyPixels(dc, surface_.Pixels(), surface_.Width(), surface_.Height(), damaged);
    ReleaseDC(window_, dc);
  }
}

void Win32Canvas::Post(TEvent event) {
  event.source = this;
  queue_.Post(event);
}

bool Win32Canvas::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& result) {
  if (std::optional<TEvent> input = InputEvent(message, wParam, lParam)) {
    Post(*input);
    result = 0;
    return true;
  }
  switch (message) {
    case WM_PAINT: {
      // Uncovered parts show the last finished frame at once; the program then draws a new one.
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      CopyAllPixels(dc, surface_.Pixels(), surface_.Width(), surface_.Height());
      EndPaint(window, &paint);
      TEvent event;
      event.id = event_id::kCanvasPaint;
      Post(event);
      result = 0;
      return true;
    }
    case WM_CLOSE: {
      // An application event: it has no source.
      TEvent event;
      event.id = event_id::kAppTerminate;
      queue_.Post(event);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform::win32
