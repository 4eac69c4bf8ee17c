/*
 * Joins a drawing surface to an X window and passes what happens to the window on as queued events
 * and redraw requests. Both factories end in the same constructor, which registers the canvas for
 * the window's events and builds a presenter for the surface. A frame then runs from RequestRedraw
 * through the shared paint requests to Present, which hands the damaged rectangles to the
 * presenter. Whether the window is owned decides about input, resizing and what the destructor
 * does to it.
 */
#include "platform/x11/window_canvas.h"

#include <algorithm>

namespace platform::x11 {

namespace {

constexpr int kBorderWidth = 2;
constexpr long kOwnWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask |
                                  KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                                  PointerMotionMask;
// Input on a foreign window is its owner's; selecting button presses there would even fail.
constexpr long kForeignWindowEvents = ExposureMask | StructureNotifyMask;

}  // namespace

std::unique_ptr<WindowCanvas> WindowCanvas::CreateChild(const Context& context, Window parent,
                                                        int x, int y, int width, int height,
                                                        bool bordered) {
  Display* display = context.connection.Get();
  const int screen = DefaultScreen(display);
  const int border = bordered ? kBorderWidth : 0;
  XSetWindowAttributes settings{};
  settings.background_pixmap = None;  // repaints never erase first
  settings.border_pixel = BlackPixel(display, screen);
  settings.colormap = DefaultColormap(display, screen);
  settings.event_mask = kOwnWindowEvents;
  // X windows cannot be empty; a canvas of no area is one pixel that is never drawn on.
  const auto side = [border](int length) {
    // X draws the border outside the window's own size, so both borders come off the length: 100
    // becomes 96 with a border of 2. A length of 3 would give -1 and is raised to 1.
    return static_cast<unsigned>(std::max(1, length - 2 * border));
  };
  const Window window =
      XCreateWindow(display, parent, x, y, side(width), side(height), static_cast<unsigned>(border),
                    DefaultDepth(display, screen), InputOutput, DefaultVisual(display, screen),
                    CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &settings);
  context.connection.AcceptCloseRequests(window);
  XMapWindow(display, window);
  // Filled in by hand from the values just used, not asked from the server. The size may be 0 here
  // although the window has at least one pixel, and that 0 is what keeps FollowSize from making a
  // presenter.
  XWindowAttributes attributes{};
  attributes.width = std::max(0, width - 2 * border);
  attributes.height = std::max(0, height - 2 * border);
  attributes.visual = DefaultVisual(display, screen);
  attributes.depth = DefaultDepth(display, screen);
  return std::unique_ptr<WindowCanvas>(new WindowCanvas(context, window, true, attributes));
}

std::unique_ptr<WindowCanvas> WindowCanvas::Attach(const Context& context, Window window) {
  XWindowAttributes attributes{};
  // A failed query leaves the visual unset, so it has to be tested before CanPresentTo.
  if (window == 0 || !XGetWindowAttributes(context.connection.Get(), window, &attributes) ||
      !CanPresentTo(context.connection.Get(), attributes.visual, attributes.depth)) {
    return nullptr;
  }
  XSelectInput(context.connection.Get(), window, kForeignWindowEvents);
  return std::unique_ptr<WindowCanvas>(new WindowCanvas(context, window, false, attributes));
}

WindowCanvas::WindowCanvas(const Context& context, Window window, bool owned,
                           const XWindowAttributes& attributes)
    : context_(context),
      window_(window),
      owned_(owned),
      visual_(attributes.visual),
      depth_(attributes.depth),
      surface_(attributes.width, attributes.height) {
  // Events for the window reach HandleEvent from here on, through the connection's dispatch.
  context_.connection.Register(window_, *this);
  if (owned_) {
    input_ = std::make_unique<InputTranslator>(context_.connection.Get());
  }
  FollowSize(attributes.width, attributes.height);
}

WindowCanvas::~WindowCanvas() {
  // The paint requests and the connection both refer to this object, so they let go of it first.
  // The presenter goes next, while an owned window still exists.
  context_.paints.Forget(*this);
  context_.connection.Unregister(window_);
  presenter_.reset();
  if (owned_) {
    XDestroyWindow(context_.connection.Get(), window_);
  } else {
    // The last frame must not stay behind in a window that outlives us (the root window above
    // all): it goes back to its own background.
    XSelectInput(context_.connection.Get(), window_, NoEventMask);
    XClearWindow(context_.connection.Get(), window_);
    XFlush(context_.connection.Get());
  }
}

// The presenter is built for one surface size, so it is dropped and made anew on each call. The
// constructor calls this with the size the surface already has, which skips the resize but still
// creates the first presenter. Without an area there is none, and Present then shows nothing.
void WindowCanvas::FollowSize(int width, int height) {
  if (width != surface_.Width() || height != surface_.Height()) {
    surface_.Resize(width, height);
  }
  presenter_.reset();
  if (width > 0 && height > 0 && CanPresentTo(context_.connection.Get(), visual_, depth_)) {
    presenter_ =
        std::make_unique<FramePresenter>(context_.connection, window_, visual_, depth_, surface_);
  }
}

void WindowCanvas::RequestRedraw() {
  context_.paints.Request(*this);
}

void WindowCanvas::Present() {
  if (presenter_) {
    // The wait comes before FinishFrame, so the surface's frame is not closed while the presenter
    // is still busy with the previous one.
    presenter_->AwaitRead();
  }
  // Called even without a presenter, so that the surface's frame still ends; the rectangles are
  // then dropped.
  const std::vector<graphics::PixelRect> damaged = surface_.FinishFrame();
  if (presenter_) {
    presenter_->Present(damaged);
  }
}

void WindowCanvas::Post(int32_t id, int32_t x, int32_t y) {
  TEvent event;
  event.id = id;
  event.source = this;
  event.x = x;
  event.y = y;
  context_.queue.Post(event);
}

void WindowCanvas::HandleEvent(const XEvent& event) {
  if (context_.connection.IsCloseRequest(event)) {
    Post(event_id::kAppTerminate);
    return;
  }
  switch (event.type) {
    case Expose:
      // The exposed rectangle is not used: the next Present repaints the whole window.
      if (presenter_) {
        presenter_->RepaintAllNext();
      }
      context_.paints.Request(*this);
      return;
    case DestroyNotify:
      HandleWindowGone(window_);
      return;
    case ConfigureNotify:
      // An own canvas keeps the size it was created with. Following the event would turn a canvas
      // of no area into one of a single pixel. For a foreign window, moves without a new size are
      // passed over, so the surface and presenter are rebuilt only when needed.
      if (!owned_ && (event.xconfigure.width != surface_.Width() ||
                      event.xconfigure.height != surface_.Height())) {
        // The surface has its new size before the size event is queued, so whoever handles that
        // event finds both in agreement.
        FollowSize(event.xconfigure.width, event.xconfigure.height);
        Post(event_id::kWindowSize, event.xconfigure.width, event.xconfigure.height);
        context_.paints.Request(*this);
      }
      return;
    default:
      break;
  }
  if (input_) {
    if (std::optional<TEvent> input = input_->Translate(event)) {
      input->source = this;
      context_.queue.Post(*input);
    }
  }
}

// Whoever destroyed the window ended what the canvas showed; the program ends as on a close.
void WindowCanvas::HandleWindowGone(Window) {
  context_.connection.Unregister(window_);
  // Keeps the destructor from destroying a window that no longer exists.
  owned_ = false;
  presenter_.reset();
  Post(event_id::kAppTerminate);
}

}  // namespace platform::x11
