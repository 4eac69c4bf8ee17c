#include "platform/gtk/gtk_canvas.h"

#include <initializer_list>

#include "platform/gtk/gtk_dialog_style.h"

namespace platform {
namespace {

// Modifier keys as the event record counts them.
int32_t ModifierBits(guint state) {
  int32_t mods = 0;
  mods |= (state & GDK_SHIFT_MASK) != 0 ? 1 : 0;
  mods |= (state & GDK_CONTROL_MASK) != 0 ? 2 : 0;
  mods |= (state & GDK_MOD1_MASK) != 0 ? 4 : 0;
  mods |= (state & GDK_SUPER_MASK) != 0 ? 8 : 0;
  return mods;
}

// GDK numbers the middle button 2 and the right one 3; the event record the other way round.
int32_t MouseButton(guint button) {
  switch (button) {
    case GDK_BUTTON_PRIMARY:
      return mouse_button::kLeft;
    case GDK_BUTTON_SECONDARY:
      return mouse_button::kRight;
    case GDK_BUTTON_MIDDLE:
      return mouse_button::kMiddle;
    default:
      return 0;
  }
}

}  // namespace

GtkCanvas::GtkCanvas(EventQueue& queue, int width, int height, int inset, int scale)
    : queue_(queue),
      widget_(gtk_drawing_area_new(), this),
      width_(width),
      height_(height),
      inset_(inset),
      scale_(scale),
      surface_((width - 2 * inset) * scale, (height - 2 * inset) * scale),
      connection_(gdk_display_get_default()) {
  if (inset > 0) {
    gtk_style_context_add_class(gtk_widget_get_style_context(Widget()), kCanvasBorderClass);
    g_signal_connect(Widget(), "draw", G_CALLBACK(OnDraw), this);
  }
  gtk_widget_add_events(Widget(),
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect_after(Widget(), "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(Widget(), "unrealize", G_CALLBACK(OnUnrealize), this);
  g_signal_connect_after(Widget(), "map", G_CALLBACK(OnMapped), this);
  g_signal_connect(Widget(), "unmap", G_CALLBACK(OnUnmapped), this);
  g_signal_connect_after(Widget(), "size-allocate", G_CALLBACK(OnAllocated), this);
  g_signal_connect(Widget(), "notify::scale-factor", G_CALLBACK(OnScaleChanged), this);
  g_signal_connect(Widget(), "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(Widget(), "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(Widget(), "motion-notify-event", G_CALLBACK(OnMotion), this);
}

GtkCanvas::~GtkCanvas() {
  for (const guint request : {paintRequest_, placementRequest_}) {
    if (request != 0) {
      g_source_remove(request);
    }
  }
  StopShowingFrames();
}

// After GTK's own realize, so the area has its GDK window.
void GtkCanvas::OnRealize(GtkWidget* widget, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  canvas->FollowScale(gtk_widget_get_scale_factor(widget));
  canvas->ShowFrames();
}

// Before GTK destroys the area's window, which would take ours with it.
void GtkCanvas::OnUnrealize(GtkWidget*, gpointer self) {
  static_cast<GtkCanvas*>(self)->StopShowingFrames();
}

void GtkCanvas::OnScaleChanged(GtkWidget* widget, GParamSpec*, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  if (gtk_widget_get_realized(widget)) {
    canvas->StopShowingFrames();
    canvas->FollowScale(gtk_widget_get_scale_factor(widget));
    canvas->ShowFrames();
  }
}

void GtkCanvas::FollowScale(int scale) {
  if (scale == scale_) {
    return;
  }
  scale_ = scale;
  surface_.Resize((width_ - 2 * inset_) * scale, (height_ - 2 * inset_) * scale);
  TEvent size;
  size.id = event_id::kWindowSize;
  size.source = this;
  size.x = width_ * scale;
  size.y = height_ * scale;
  queue_.Post(size);
}

// The area is drawn into the dialog's X window, so the frames' window is a child of that window:
// it lies above whatever GTK draws there, and GTK draws the border round it exactly as before. It
// takes no input: pointer events go on to the dialog's window.
void GtkCanvas::ShowFrames() {
  Display* display = connection_.Get();
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  if (surface_.Width() <= 0 || surface_.Height() <= 0 ||
      !x11::CanPresentTo(display, visual, depth)) {
    return;
  }
  XSetWindowAttributes settings{};
  settings.background_pixmap = None;  // exposure shows the last frame, never a cleared one
  settings.border_pixel = 0;
  settings.colormap = DefaultColormap(display, screen);
  settings.event_mask = ExposureMask;
  const Placement placement = FramesPlacement();
  frames_ = XCreateWindow(display, placement.parent, placement.x, placement.y,
                          static_cast<unsigned>(surface_.Width()),
                          static_cast<unsigned>(surface_.Height()), 0, depth, InputOutput, visual,
                          CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &settings);
  // Events of a window GDK does not know pass only through filters of all events.
  gdk_window_add_filter(nullptr, OnXEvent, this);
  if (gtk_widget_get_mapped(Widget())) {
    XMapWindow(display, frames_);
  }
  presenter_ = std::make_unique<x11::FramePresenter>(connection_, frames_, visual, depth, surface_);
}

GtkCanvas::Placement GtkCanvas::FramesPlacement() const {
  GdkWindow* window = gtk_widget_get_window(Widget());
  int x = inset_;
  int y = inset_;
  while (!gdk_window_has_native(window)) {
    int left = 0;
    int top = 0;
    gdk_window_get_position(window, &left, &top);
    x += left;
    y += top;
    window = gdk_window_get_parent(window);
  }
  return {gdk_x11_window_get_xid(window), x * scale_, y * scale_};
}

void GtkCanvas::OnMapped(GtkWidget*, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  if (canvas->frames_ != None) {
    XMapWindow(canvas->connection_.Get(), canvas->frames_);
  }
}

void GtkCanvas::OnUnmapped(GtkWidget*, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  if (canvas->frames_ != None) {
    XUnmapWindow(canvas->connection_.Get(), canvas->frames_);
  }
}

// The layout places the area after it is realized, and may move it again. Its window's place in
// the dialog's is known only once the whole dialog is laid out: a container allocates its children
// before it moves its own window.
void GtkCanvas::OnAllocated(GtkWidget*, GdkRectangle*, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  if (canvas->placementRequest_ == 0) {
    canvas->placementRequest_ =
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, FollowPlacement, canvas, nullptr);
  }
}

gboolean GtkCanvas::FollowPlacement(gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  canvas->placementRequest_ = 0;
  if (canvas->frames_ != None) {
    const Placement placement = canvas->FramesPlacement();
    XMoveWindow(canvas->connection_.Get(), canvas->frames_, placement.x, placement.y);
  }
  return G_SOURCE_REMOVE;
}

void GtkCanvas::StopShowingFrames() {
  presenter_.reset();
  if (frames_ != None) {
    gdk_window_remove_filter(nullptr, OnXEvent, this);
    XDestroyWindow(connection_.Get(), frames_);
    frames_ = None;
  }
}

// Exposure is the only event the frames' window asks for.
GdkFilterReturn GtkCanvas::OnXEvent(GdkXEvent* native, GdkEvent*, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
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

void GtkCanvas::RequestRedraw() {
  if (paintRequest_ == 0) {
    paintRequest_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, PostPaint, this, nullptr);
  }
}

gboolean GtkCanvas::PostPaint(gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  canvas->paintRequest_ = 0;
  TEvent event;
  event.id = event_id::kCanvasPaint;
  event.source = canvas;
  canvas->queue_.Post(event);
  return G_SOURCE_REMOVE;
}

void GtkCanvas::Present() {
  if (presenter_) {
    presenter_->AwaitRead();
  }
  const std::vector<graphics::PixelRect> damaged = surface_.FinishFrame();
  if (presenter_) {
    presenter_->Present(damaged);
  }
}

// The frames' window covers the inside; GTK draws only the border around it.
gboolean GtkCanvas::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer) {
  gtk_render_frame(gtk_widget_get_style_context(widget), cr, 0, 0,
                   gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  return TRUE;
}

gboolean GtkCanvas::OnButton(GtkWidget*, GdkEventButton* event, gpointer self) {
  const int32_t button = MouseButton(event->button);
  if (button != 0 && (event->type == GDK_BUTTON_PRESS || event->type == GDK_BUTTON_RELEASE)) {
    const int32_t id = event->type == GDK_BUTTON_PRESS ? event_id::kMouseDown : event_id::kMouseUp;
    static_cast<GtkCanvas*>(self)->PostPointerEvent(id, button, event->state, event->x, event->y);
  }
  return TRUE;
}

gboolean GtkCanvas::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  static_cast<GtkCanvas*>(self)->PostPointerEvent(event_id::kMouseMove, 0, event->state, event->x,
                                                  event->y);
  return TRUE;
}

// Positions are in pixels of the drawing surface, whose origin is inside the border.
void GtkCanvas::PostPointerEvent(int32_t id, int32_t data, guint state, double x, double y) {
  TEvent event;
  event.id = id;
  event.source = this;
  event.data = data;
  event.mods = ModifierBits(state);
  event.x = static_cast<int32_t>((x - inset_) * scale_);
  event.y = static_cast<int32_t>((y - inset_) * scale_);
  queue_.Post(event);
}

}  // namespace platform
