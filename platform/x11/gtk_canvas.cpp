#include "platform/x11/gtk_canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/x11/gtk_dialog_style.h"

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
      inset_(inset),
      scale_(scale),
      surface_((width - 2 * inset_) * scale, (height - 2 * inset_) * scale),
      // Black until the first present, like the surface; RGB24 rows are the surface's 0x00RRGGBB.
      shown_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(0, surface_.Width()),
                                        std::max(0, surface_.Height()))) {
  // One pixel of the image is one pixel of the screen.
  cairo_surface_set_device_scale(shown_, scale, scale);
  if (inset > 0) {
    gtk_style_context_add_class(gtk_widget_get_style_context(Widget()), kCanvasBorderClass);
  }
  gtk_widget_add_events(Widget(),
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(Widget(), "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(Widget(), "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(Widget(), "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(Widget(), "motion-notify-event", G_CALLBACK(OnMotion), this);
}

GtkCanvas::~GtkCanvas() {
  if (paintRequest_ != 0) {
    g_source_remove(paintRequest_);
  }
  cairo_surface_destroy(shown_);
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

// Only the changed rows of the changed rectangles are copied, and only they are queued for
// repainting; GTK merges them into its next frame.
void GtkCanvas::Present() {
  const std::vector<graphics::PixelRect> changed = surface_.FinishFrame();
  if (cairo_surface_status(shown_) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  cairo_surface_flush(shown_);
  unsigned char* shown = cairo_image_surface_get_data(shown_);
  const int stride = cairo_image_surface_get_stride(shown_);
  const uint32_t* pixels = surface_.Pixels();
  for (const graphics::PixelRect& rect : changed) {
    for (int row = rect.y; row < rect.y + rect.h; ++row) {
      std::memcpy(shown + row * stride + rect.x * 4, pixels + row * surface_.Width() + rect.x,
                  static_cast<std::size_t>(rect.w) * 4);
    }
    cairo_surface_mark_dirty_rectangle(shown_, rect.x, rect.y, rect.w, rect.h);
    // In pixels of the layout, widened to whole ones.
    const int left = rect.x / scale_;
    const int top = rect.y / scale_;
    const int right = (rect.x + rect.w + scale_ - 1) / scale_;
    const int bottom = (rect.y + rect.h + scale_ - 1) / scale_;
    gtk_widget_queue_draw_area(Widget(), inset_ + left, inset_ + top, right - left, bottom - top);
  }
}

// Exposure shows the last presented frame; drawing a new one waits for the program.
gboolean GtkCanvas::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  auto* canvas = static_cast<GtkCanvas*>(self);
  if (canvas->inset_ > 0) {
    gtk_render_frame(gtk_widget_get_style_context(widget), cr, 0, 0,
                     gtk_widget_get_allocated_width(widget),
                     gtk_widget_get_allocated_height(widget));
  }
  cairo_set_source_surface(cr, canvas->shown_, canvas->inset_, canvas->inset_);
  cairo_rectangle(cr, canvas->inset_, canvas->inset_,
                  static_cast<double>(canvas->surface_.Width()) / canvas->scale_,
                  static_cast<double>(canvas->surface_.Height()) / canvas->scale_);
  cairo_fill(cr);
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
