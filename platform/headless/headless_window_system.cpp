/*
 * Keeps the desktop as lists of records for windows, controls, canvases and full-screen displays.
 * Creating something adds a record and returns an object that refers to it; the object clears its
 * pointer in the record when dropped, so a null object marks what the program no longer holds.
 * Scripted changes update the records first and then post events to the objects still alive.
 * Because objects keep references to their records, the lists must not move their elements as they
 * grow, and this window system must outlive the objects it hands out.
 */
#include "platform/headless/headless_window_system.h"

#include <algorithm>
#include <utility>

#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_toolkit_window.h"

namespace platform {

namespace {
// The program's own windows get handles from here up, clear of the small numbers tests use for
// host windows.
constexpr NativeHandle kFirstOwnHandle = 0x10000;

WindowEdges Edges(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {x, y, x + width, y + height};
}
}  // namespace

void HeadlessWindowSystem::AddForeignWindow(NativeHandle handle, const WindowEdges& windowRect,
                                            int32_t clientWidth, int32_t clientHeight,
                                            bool inputOnly) {
  // The handle is not checked against earlier ones. Registering it again after its window was
  // destroyed works, because LiveWindow skips destroyed records.
  WindowRecord& record = windows_.emplace_back();
  record.handle = handle;
  record.foreign = true;
  record.x = windowRect.left;
  record.y = windowRect.top;
  record.width = windowRect.right - windowRect.left;
  record.height = windowRect.bottom - windowRect.top;
  record.windowRect = windowRect;
  record.clientWidth = clientWidth;
  record.clientHeight = clientHeight;
  record.inputOnly = inputOnly;
}

void HeadlessWindowSystem::DestroyWindow(NativeHandle handle, EventQueue& queue) {
  WindowRecord* gone = LiveWindow(handle);
  if (gone == nullptr) {
    return;
  }
  // Marked before any event is posted, so a handler that asks about this window already finds it
  // gone.
  gone->destroyed = true;
  for (const WindowRecord& child : windows_) {
    // Children are the windows tied to this one by MakeVisibleChild. They are only asked to close:
    // their own records stay live until the program drops them.
    if (child.parent == handle && child.object != nullptr) {
      TEvent close;
      close.id = event_id::kWindowClose;
      close.source = child.object;
      queue.Post(close);
    }
  }
  for (const CanvasRecord& canvas : canvases_) {
    // A canvas that covers the window has nothing left to draw on, so its program is told to
    // terminate.
    if (canvas.attachedTo == handle && canvas.object != nullptr) {
      TEvent terminate;
      terminate.id = event_id::kAppTerminate;
      terminate.source = canvas.object;
      queue.Post(terminate);
    }
  }
}

void HeadlessWindowSystem::LoseWindow(NativeHandle handle) {
  // Unlike DestroyWindow, this posts nothing: the program can notice only by asking, for example
  // when ClientRect returns no value.
  if (WindowRecord* gone = LiveWindow(handle)) {
    gone->destroyed = true;
  }
}

void HeadlessWindowSystem::ResizeWindow(NativeHandle handle, int32_t clientWidth,
                                        int32_t clientHeight, EventQueue& queue) {
  WindowRecord* window = LiveWindow(handle);
  if (window == nullptr) {
    return;
  }
  // The frame keeps its size; the outer rectangle grows or shrinks with the client area.
  window->windowRect.right += clientWidth - window->clientWidth;
  // These differences need the old client size, so it is overwritten only afterwards. A client
  // height going from 200 to 260 moves the bottom edge down by 60.
  window->windowRect.bottom += clientHeight - window->clientHeight;
  window->width += clientWidth - window->clientWidth;
  window->height += clientHeight - window->clientHeight;
  window->clientWidth = clientWidth;
  window->clientHeight = clientHeight;
  for (CanvasRecord& canvas : canvases_) {
    if (canvas.attachedTo == handle && canvas.object != nullptr) {
      canvas.width = clientWidth;
      canvas.height = clientHeight;
      // The surface is replaced before the size event is posted, so the handler can draw at the
      // new size at once. The old contents are lost.
      canvas.object->ResizeSurface(clientWidth, clientHeight);
      TEvent size;
      size.id = event_id::kWindowSize;
      size.source = canvas.object;
      size.x = clientWidth;
      size.y = clientHeight;
      queue.Post(size);
    }
  }
}

void HeadlessWindowSystem::ChangeMonitors(std::vector<WindowEdges> monitors) {
  // Stored as well as passed on, so that a display opened later starts with the new layout.
  monitors_ = std::move(monitors);
  for (FullScreenRecord& display : fullScreens_) {
    if (display.object != nullptr) {
      display.object->FollowLayout(monitors_);
    }
  }
}

void HeadlessWindowSystem::ChangeRefreshRate(int32_t hz) {
  // The stored rate serves displays opened from now on; those already open hold their own copy and
  // must be told.
  blank_.hz = hz;
  for (FullScreenRecord& display : fullScreens_) {
    if (display.object != nullptr) {
      display.object->FollowRefreshRate(hz);
    }
  }
}

void HeadlessWindowSystem::SetMonitorSeen(std::size_t monitor, bool seen) {
  for (FullScreenRecord& display : fullScreens_) {
    // Only displays open now are affected, and an index beyond their layout is ignored. A display
    // opened later starts with its monitors uncovered.
    if (display.open && monitor < display.monitors.size()) {
      display.monitors[monitor].seen = seen;
    }
  }
}

std::unique_ptr<FullScreenDisplay> HeadlessWindowSystem::OpenFullScreen(
    const FullScreenRequest& request) {
  FullScreenRecord& record = fullScreens_.emplace_back();
  record.request = request;
  const std::vector<WindowEdges> layout =
      monitors_.empty() ? std::vector<WindowEdges>{{0, 0, request.width, request.height}}
                        : monitors_;
  // displaySeen_ is handed over by reference, so a later change to it reaches an open display
  // without a call.
  return std::make_unique<HeadlessFullScreen>(record, clock_, blank_, layout, displaySeen_);
}

std::optional<WindowEdges> HeadlessWindowSystem::ClientRect(NativeHandle window) const {
  const WindowRecord* record = LiveWindow(window);
  if (record == nullptr) {
    return std::nullopt;
  }
  // Client coordinates start at (0, 0) wherever the window stands on the screen; WindowRect gives
  // the screen position.
  return WindowEdges{0, 0, record->clientWidth, record->clientHeight};
}

bool HeadlessWindowSystem::ShowsOutput(NativeHandle window) const {
  const WindowRecord* record = LiveWindow(window);
  // A window that is destroyed or was never registered shows nothing either.
  return record != nullptr && !record->inputOnly;
}

std::optional<WindowEdges> HeadlessWindowSystem::WindowRect(NativeHandle window) const {
  const WindowRecord* record = LiveWindow(window);
  if (record == nullptr) {
    return std::nullopt;
  }
  return record->windowRect;
}

std::unique_ptr<ToolkitWindow> HeadlessWindowSystem::CreateToolkitWindow(const std::string& title,
                                                                         int32_t x, int32_t y,
                                                                         int32_t width,
                                                                         int32_t height,
                                                                         WindowStyle style) {
  const NativeHandle handle = NewHandle();
  WindowRecord& record = windows_.emplace_back();
  record.handle = handle;
  record.title = title;
  record.style = style;
  record.x = x;
  record.y = y;
  record.width = width;
  record.height = height;
  record.clientWidth = width;
  record.clientHeight = height;
  // A titled window's size is given at the base density, so its client area is scaled;
  // record.width and record.height keep the size as asked for. Other styles take their size in
  // pixels.
  if (style == WindowStyle::kTitledClientArea) {
    record.clientWidth = ScaleToDpi(width, dpi_);
    record.clientHeight = ScaleToDpi(height, dpi_);
  }
  record.windowRect = Edges(x, y, record.clientWidth, record.clientHeight);
  if (style == WindowStyle::kTitledClientArea) {
    // x and y place the client area, so the frame is added outwards: the caption on top, the plain
    // frame width on the other three sides.
    record.windowRect.left -= kFrameWidth;
    record.windowRect.top -= kCaptionHeight;
    record.windowRect.right += kFrameWidth;
    record.windowRect.bottom += kFrameWidth;
  }
  // Canvases scale by their parent's density, so a window whose own size was not scaled reports
  // the base density.
  return std::make_unique<HeadlessToolkitWindow>(
      record, style == WindowStyle::kTitledClientArea ? dpi_ : kBaseDpi);
}

// A parent that does not exist leaves the window as it was, as SetParent fails.
void HeadlessWindowSystem::MakeVisibleChild(NativeHandle window, NativeHandle parent) {
  WindowRecord* child = LiveWindow(window);
  if (child == nullptr || LiveWindow(parent) == nullptr) {
    return;
  }
  // This link is what DestroyWindow follows to find the windows to close along with the parent.
  child->parent = parent;
  child->visibleChild = true;
}

std::unique_ptr<Control> HeadlessWindowSystem::CreateControl(ControlKind kind,
                                                             const std::string& text, int32_t x,
                                                             int32_t y, int32_t width,
                                                             int32_t height,
                                                             const ToolkitWindow& parent) {
  ControlRecord& record = controls_.emplace_back();
  record.kind = kind;
  record.text = text;
  record.x = x;
  record.y = y;
  record.width = width;
  record.height = height;
  record.parent = parent.Handle();
  // focused_ points at the record, not the control, so it stays valid after the control is
  // dropped; users of it must check the record's object first.
  return std::make_unique<HeadlessControl>(
      record, [this](const ControlRecord& focused) { focused_ = &focused; });
}

std::unique_ptr<Canvas> HeadlessWindowSystem::CreateCanvas(int32_t x, int32_t y, int32_t width,
                                                           int32_t height,
                                                           const ToolkitWindow& parent,
                                                           bool bordered) {
  CanvasRecord& record = canvases_.emplace_back();
  record.x = x;
  record.y = y;
  record.width = width;
  record.height = height;
  record.parent = parent.Handle();
  record.bordered = bordered;
  const int32_t dpi = parent.Dpi();
  const PixelBox box = ScaleBoxToDpi(x, y, width, height, dpi);
  // The border lies inside the scaled box on both sides, hence twice its width. A border of 1
  // pixel in a box 152 wide leaves a surface 150 wide; a box smaller than its borders gives 0, not
  // a negative size.
  const int32_t inset = bordered ? 2 * ScaleToDpi(kCanvasBorder, dpi) : 0;
  return std::make_unique<HeadlessCanvas>(record, std::max(0, box.width - inset),
                                          std::max(0, box.height - inset));
}

std::unique_ptr<Canvas> HeadlessWindowSystem::AttachCanvas(NativeHandle window) {
  const WindowRecord* covered = LiveWindow(window);
  if (covered == nullptr) {
    return nullptr;
  }
  CanvasRecord& record = canvases_.emplace_back();
  record.width = covered->clientWidth;
  record.height = covered->clientHeight;
  // Ties the canvas to the window, so that ResizeWindow and DestroyWindow reach it. No record is
  // added when the window does not exist.
  record.attachedTo = window;
  return std::make_unique<HeadlessCanvas>(record, record.width, record.height);
}

void HeadlessWindowSystem::CountKeyDown(int32_t keyCode) {
  // Each open display keeps its own count, which its TakeKeyPressCount resets.
  for (FullScreenRecord& display : fullScreens_) {
    if (display.open) {
      ++display.keyPresses[keyCode];
    }
  }
}

bool HeadlessWindowSystem::PaintsPending() const {
  return std::any_of(canvases_.begin(), canvases_.end(), [](const CanvasRecord& canvas) {
    // This must match the test in PostPendingPaints. If a dropped canvas counted here, its request
    // would never be cleared, and waiting would return each time without moving the clock.
    return canvas.redrawRequested && canvas.object != nullptr;
  });
}

void HeadlessWindowSystem::PostPendingPaints(EventQueue& queue) {
  for (CanvasRecord& canvas : canvases_) {
    if (canvas.redrawRequested && canvas.object != nullptr) {
      // Several requests before this point merge into one paint. The flag is cleared first, so a
      // redraw requested while the paint is handled leads to another one.
      canvas.redrawRequested = false;
      TEvent paint;
      paint.id = event_id::kCanvasPaint;
      paint.source = canvas.object;
      queue.Post(paint);
    }
  }
}

bool HeadlessWindowSystem::FullScreenOpen() const {
  return std::any_of(fullScreens_.begin(), fullScreens_.end(),
                     [](const FullScreenRecord& display) { return display.open; });
}

// Finds destroyed windows too, unlike LiveWindow, so NewHandle does not give a dead window's
// handle to a new one.
const WindowRecord* HeadlessWindowSystem::FindWindow(NativeHandle handle) const {
  for (const WindowRecord& record : windows_) {
    if (record.handle == handle) {
      return &record;
    }
  }
  return nullptr;
}

WindowRecord* HeadlessWindowSystem::LiveWindow(NativeHandle handle) {
  // as_const selects the const overload; without it this method would call itself forever. Casting
  // const away is sound because this object is not const here.
  return const_cast<WindowRecord*>(std::as_const(*this).LiveWindow(handle));
}

bool HeadlessWindowSystem::TypeInto(const EventSource* source, const std::string& text) {
  for (ControlRecord& control : controls_) {
    if (control.object == source && control.kind == ControlKind::kTextField) {
      control.text = text;
      return true;
    }
  }
  return false;
}

// Works out which button a key presses in the dialog that source belongs to; no value means that
// the key is an ordinary one.
std::optional<TEvent> HeadlessWindowSystem::DialogKeyAction(int32_t keyCode,
                                                            const EventSource* source) const {
  constexpr int32_t kEnter = 13;
  constexpr int32_t kEscape = 27;
  // Records of dropped objects hold null, so a null source would match them in the searches below.
  if (source == nullptr) {
    return std::nullopt;
  }
  NativeHandle window = 0;
  for (const ControlRecord& control : controls_) {
    // The source may be a control, which leads to its parent window, or the window itself, which
    // the next loop finds. If neither matches, window stays 0 and LiveWindow returns null.
    window = control.object == source ? control.parent : window;
  }
  for (const WindowRecord& record : windows_) {
    window = record.object == source ? record.handle : window;
  }
  const WindowRecord* record = LiveWindow(window);
  // Without a cancel button SetDialogKeys has not been called, so the window does not treat Enter
  // and Escape specially.
  if (record == nullptr || record->cancelButton == nullptr) {
    return std::nullopt;
  }
  TEvent action;
  action.id = event_id::kControlAction;
  if (keyCode == kEscape) {
    action.source = record->cancelButton;
  } else if (keyCode == kEnter) {
    // Enter presses the push button that has the focus, provided it still exists and is in this
    // window. With the focus in a text field, say, it presses the default button.
    const bool onButton = focused_ != nullptr && focused_->object != nullptr &&
                          focused_->parent == window && focused_->kind == ControlKind::kPushButton;
    action.source = onButton ? focused_->object : record->defaultButton;
  } else {
    return std::nullopt;
  }
  return action;
}

const WindowRecord* HeadlessWindowSystem::LiveWindow(NativeHandle handle) const {
  // 0 stands for no window, as in the parent field of a record that has none.
  if (handle == 0) {
    return nullptr;
  }
  for (const WindowRecord& record : windows_) {
    if (record.handle == handle && !record.destroyed) {
      return &record;
    }
  }
  return nullptr;
}

NativeHandle HeadlessWindowSystem::NewHandle() const {
  // With three windows recorded the search starts at 0x10003; if a test registered a host under
  // that number, the result is 0x10004.
  NativeHandle handle = kFirstOwnHandle + static_cast<NativeHandle>(windows_.size());
  while (FindWindow(handle) != nullptr) {
    ++handle;
  }
  return handle;
}

}  // namespace platform
