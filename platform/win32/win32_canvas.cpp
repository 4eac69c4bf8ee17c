/*
 * Keeps a child window in step with a drawing surface. Present ends the drawn frame and copies its
 * damaged rectangles, while WM_PAINT copies the whole surface and asks the program for a new frame
 * through the event queue. Input goes to the same queue with the canvas as its source.
 */
#include "platform/win32/win32_canvas.h"

#include "platform/win32/input_events.h"
#include "platform/win32/pixel_copy.h"

namespace platform::win32 {

namespace {

constexpr DWORD kCanvasStyle = WS_CHILD | WS_VISIBLE;

DWORD EdgeStyle(bool bordered) {
  return bordered ? WS_EX_CLIENTEDGE : 0;
}

}  // namespace

Win32Canvas::Win32Canvas(EventQueue& queue, Win32ToolkitWindow& parent, int x, int y, int width,
                         int height, bool bordered)
    : queue_(queue), parent_(parent), x_(x), y_(y), width_(width), height_(height), surface_(0, 0) {
  const PixelBox box = ScaleBoxToDpi(x, y, width, height, parent.Dpi());
  window_ = CreateTargetWindow(WindowClass::kCanvas, EdgeStyle(bordered), "", kCanvasStyle, box.x,
                               box.y, box.width, box.height, parent.Window(), this);
  if (window_ != nullptr) {
    FitSurface();
    parent.Adopt(*this);
  }
}

Win32Canvas::~Win32Canvas() {
  // Runs while the window still exists, and also for a canvas that was never adopted because its
  // window failed.
  parent_.Forget(*this);
  ReleaseWindow(window_);
}

// The surface is the client area inside the edge, whatever width the edge has at this density.
void Win32Canvas::FitSurface() {
  RECT client{};
  GetClientRect(window_, &client);
  // A client rectangle starts at 0,0, so right and bottom are its size: a box 200 pixels wide with
  // a 2-pixel edge on each side gives 196.
  surface_.Resize(client.right, client.bottom);
}

void Win32Canvas::FollowDpi(UINT dpi, HFONT) {
  // Scaled from the stored 96-dpi rectangle, not the current one, so rounding does not build up
  // over repeated changes.
  const PixelBox box = ScaleBoxToDpi(x_, y_, width_, height_, static_cast<int32_t>(dpi));
  MoveWindow(window_, box.x, box.y, box.width, box.height, TRUE);
  FitSurface();
  TEvent size;
  size.id = event_id::kWindowSize;
  size.x = box.width;
  size.y = box.height;
  Post(size);
}

void Win32Canvas::RequestRedraw() {
  // This only marks the window for WM_PAINT, so requests made before that is handled merge into
  // one paint event.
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
      // BeginPaint validates the window; without it Windows would keep sending WM_PAINT.
      HDC dc = BeginPaint(window, &paint);
      CopyAllPixels(dc, surface_.Pixels(), surface_.Width(), surface_.Height());
      EndPaint(window, &paint);
      TEvent event;
      event.id = event_id::kCanvasPaint;
      Post(event);
      result = 0;
      return true;
    }
    // Default handling would destroy the window, which is the destructor's to release.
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
