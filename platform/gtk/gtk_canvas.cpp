/*
 * Turns what GTK reports on the drawing area into records on the event queue, and hands the
 * program's finished frames to the subclass. A redraw request waits in an idle callback, which
 * posts one paint event; the program draws into the surface and calls Present, and the subclass
 * then shows the changed rectangles. GTK's own draw signal goes another way: the border is
 * rendered here and DrawInside fills the rest. Everything runs from GTK's main loop, with the
 * canvas as the callbacks' raw user data.
 */
#include "platform/gtk/gtk_canvas.h"

#include "platform/gtk/gtk_dialog_style.h"

namespace platform {
namespace {

// Modifier keys as the event record counts them.
int32_t ModifierBits(guint state) {
  // The bits add up: Shift with Mod1 gives 1 + 4 = 5.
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

// The border comes off both sides before scaling: width 100, inset 2 and scale 2 give a surface
// 192 pixels wide.
GtkCanvas::GtkCanvas(EventQueue& queue, int width, int height, int inset, int scale)
    : queue_(queue),
      widget_(gtk_drawing_area_new(), this),
      width_(width),
      height_(height),
      inset_(inset),
      scale_(scale),
      surface_((width - 2 * inset) * scale, (height - 2 * inset) * scale) {
  if (inset > 0) {
    gtk_style_context_add_class(gtk_widget_get_style_context(Widget()), kCanvasBorderClass);
  }
  // A drawing area is not sent these events unless it asks; without the masks the button and
  // motion handlers would never run.
  gtk_widget_add_events(Widget(),
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(Widget(), "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(Widget(), "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(Widget(), "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(Widget(), "motion-notify-event", G_CALLBACK(OnMotion), this);
}

GtkCanvas::~GtkCanvas() {
  // A pending idle callback holds a pointer to this canvas and would run after its destruction.
  if (paintRequest_ != 0) {
    g_source_remove(paintRequest_);
  }
}

void GtkCanvas::FollowScale(int scale) {
  if (scale == scale_) {
    return;
  }
  scale_ = scale;
  // The surface is resized before the event is posted, so whoever handles it finds the new size in
  // place.
  surface_.Resize((width_ - 2 * inset_) * scale, (height_ - 2 * inset_) * scale);
  TEvent size;
  size.id = event_id::kWindowSize;
  size.source = this;
  size.x = width_ * scale;
  size.y = height_ * scale;
  queue_.Post(size);
}

void GtkCanvas::Present() {
  AwaitShown();
  ShowFrame(surface_.FinishFrame());
}

gboolean GtkCanvas::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  if (canvas->inset_ > 0) {
    gtk_render_frame(gtk_widget_get_style_context(widget), cr, 0, 0,
                     gtk_widget_get_allocated_width(widget),
                     gtk_widget_get_allocated_height(widget));
  }
  canvas->DrawInside(cr);
  return TRUE;
}

void GtkCanvas::RequestRedraw() {
  if (paintRequest_ == 0) {
    paintRequest_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, PostPaint, this, nullptr);
  }
}

gboolean GtkCanvas::PostPaint(gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  // The source ends with this call, so its id is forgotten: the destructor must not remove it
  // again, and the next request must be able to queue another.
  canvas->paintRequest_ = 0;
  TEvent event;
  event.id = event_id::kCanvasPaint;
  event.source = canvas;
  canvas->queue_.Post(event);
  return G_SOURCE_REMOVE;
}

gboolean GtkCanvas::OnButton(GtkWidget*, GdkEventButton* event, gpointer self) {
  const int32_t button = MouseButton(event->button);
  // GDK reports a double click as an extra event type besides the ordinary presses; letting it
  // through would count a press twice. Buttons that map to 0 are dropped.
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
  // With inset 2 and scale 2, x = 52 becomes 100, while x = 1, on the border, becomes -2.
  event.x = static_cast<int32_t>((x - inset_) * scale_);
  event.y = static_cast<int32_t>((y - inset_) * scale_);
  queue_.Post(event);
}

}  // namespace platform
