#include "platform/gtk/gtk_x_canvas.h"

namespace platform {

GtkXCanvas::GtkXCanvas(EventQueue& queue, int width, int height, int inset, int scale)
    : GtkCanvas(queue, width, height, inset, scale), connection_(gdk_display_get_default()) {
  g_signal_connect_after(Widget(), "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(Widget(), "unrealize", G_CALLBACK(OnUnrealize), this);
  g_signal_connect_after(Widget(), "map", G_CALLBACK(OnMapped), this);
  g_signal_connect(Widget(), "unmap", G_CALLBACK(OnUnmapped), this);
  g_signal_connect_after(Widget(), "size-allocate", G_CALLBACK(OnAllocated), this);
  g_signal_connect(Widget(), "notify::scale-factor", G_CALLBACK(OnScaleChanged), this);
}

GtkXCanvas::~GtkXCanvas() {
  if (placementRequest_ != 0) {
    g_source_remove(placementRequest_);
  }
  StopShowingFrames();
}

// After GTK's own realize, so the area has its GDK window.
void GtkXCanvas::OnRealize(GtkWidget* widget, gpointer self) {
  auto* canvas = static_cast<GtkXCanvas*>(self);
  canvas->FollowScale(gtk_widget_get_scale_factor(widget));
  canvas->ShowFrames();
}

// Before GTK destroys the area's window, which would take ours with it.
void GtkXCanvas::OnUnrealize(GtkWidget*, gpointer self) {
  static_cast<GtkXCanvas*>(self)->StopShowingFrames();
}

void GtkXCanvas::OnScaleChanged(GtkWidget* widget, GParamSpec*, gpointer self) {
  auto* canvas = static_cast<GtkXCanvas*>(self);
  if (gtk_widget_get_realized(widget)) {
    canvas->StopShowingFrames();
    canvas->FollowScale(gtk_widget_get_scale_factor(widget));
    canvas->ShowFrames();
  }
}

// The area is drawn into the dialog's X window, so the frames' window is a child of that window:
// it lies above whatever GTK draws there, and GTK draws the border round it exactly as before. It
// takes no input: pointer events go on to the dialog's window.
void GtkXCanvas::ShowFrames() {
  Display* display = connection_.Get();
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  graphics::Surface& surface = DrawingSurface();
  if (surface.Width() <= 0 || surface.Height() <= 0 || !x11::CanPresentTo(display, visual, depth)) {
    return;
  }
  XSetWindowAttributes settings{};
  settings.background_pixmap = None;  // exposure shows the last frame, never a cleared one
  settings.border_pixel = 0;
  settings.colormap = DefaultColormap(display, screen);
  settings.event_mask = ExposureMask;
  const Placement placement = FramesPlacement();
  frames_ = XCreateWindow(display, placement.parent, placement.x, placement.y,
                          static_cast<unsigned>(surface.Width()),
                          static_cast<unsigned>(surface.Height()), 0, depth, InputOutput, visual,
                          CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &settings);
  // Events of a window GDK does not know pass only through filters of all events.
  gdk_window_add_filter(nullptr, OnXEvent, this);
  if (gtk_widget_get_mapped(Widget())) {
    XMapWindow(display, frames_);
  }
  presenter_ = std::make_unique<x11::FramePresenter>(connection_, frames_, visual, depth, surface);
}

GtkXCanvas::Placement GtkXCanvas::FramesPlacement() const {
  GdkWindow* window = gtk_widget_get_window(Widget());
  int x = Inset();
  int y = Inset();
  while (!gdk_window_has_native(window)) {
    int left = 0;
    int top = 0;
    gdk_window_get_position(window, &left, &top);
    x += left;
    y += top;
    window = gdk_window_get_parent(window);
  }
  return {gdk_x11_window_get_xid(window), x * Scale(), y * Scale()};
}

void GtkXCanvas::OnMapped(GtkWidget*, gpointer self) {
  auto* canvas = static_cast<GtkXCanvas*>(self);
  if (canvas->frames_ != None) {
    XMapWindow(canvas->connection_.Get(), canvas->frames_);
  }
}

void GtkXCanvas::OnUnmapped(GtkWidget*, gpointer self) {
  auto* canvas = static_cast<GtkXCanvas*>(self);
  if (canvas->frames_ != None) {
    XUnmapWindow(canvas->connection_.Get(), canvas->frames_);
  }
}

// The layout places the area after it is realized, and may move it again. Its window's place in
// the dialog's is known only once the whole dialog is laid out: a container allocates its children
// before it moves its own window.
void GtkXCanvas::OnAllocated(GtkWidget*, GdkRectangle*, gpointer self) {
  auto* canvas = static_cast<GtkXCanvas*>(self);
  if (canvas->placementRequest_ == 0) {
    canvas->placementRequest_ =
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, FollowPlacement, canvas, nullptr);
  }
}

gboolean GtkXCanvas::FollowPlacement(gpointer self) {
  auto* canvas = static_cast<GtkXCanvas*>(self);
  canvas->placementRequest_ = 0;
  if (canvas->frames_ != None) {
    const Placement placement = canvas->FramesPlacement();
    XMoveWindow(canvas->connection_.Get(), canvas->frames_, placement.x, placement.y);
  }
  return G_SOURCE_REMOVE;
}

void GtkXCanvas::StopShowingFrames() {
  presenter_.reset();
  if (frames_ != None) {
    gdk_window_remove_filter(nullptr, OnXEvent, this);
    XDestroyWindow(connection_.Get(), frames_);
    frames_ = None;
  }
}

// Exposure is the only event the frames' window asks for.
GdkFilterReturn GtkXCanvas::OnXEvent(GdkXEvent* native, GdkEvent*, gpointer self) {
  auto* canvas = static_cast<GtkXCanvas*>(self);
  const XEvent& event = *static_cast<const XEvent*>(native);
  if (event.type != Expose || event.xexpose.window != canvas->frames_) {
    return GDK_FILTER_CONTINUE;
  }
  // The surface holds the last presented frame: it is shown again at once, whole, after the
  // last of a series of exposures.
  if (event.xexpose.count == 0 && canvas->presenter_) {
    canvas->presenter_->RepaintAllNext();
    canvas->presenter_->Present({});
  }
  return GDK_FILTER_REMOVE;
}

void GtkXCanvas::AwaitShown() {
  if (presenter_) {
    presenter_->AwaitRead();
  }
}

void GtkXCanvas::ShowFrame(const std::vector<graphics::PixelRect>& damaged) {
  if (presenter_) {
    presenter_->Present(damaged);
  }
}

}  // namespace platform
