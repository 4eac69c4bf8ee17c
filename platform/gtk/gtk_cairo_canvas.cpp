#include "platform/gtk/gtk_cairo_canvas.h"

namespace platform {
namespace {

// The smallest run of layout pixels covering pixels [first, first + count) at scale.
void CoverAtScale(int first, int count, int scale, int& start, int& length) {
  start = first / scale;
  length = (first + count + scale - 1) / scale - start;
}

}  // namespace

GtkCairoCanvas::GtkCairoCanvas(EventQueue& queue, int width, int height, int inset, int scale)
    : GtkCanvas(queue, width, height, inset, scale) {
  g_signal_connect(Widget(), "realize", G_CALLBACK(OnScaleKnown), this);
  g_signal_connect(Widget(), "notify::scale-factor", G_CALLBACK(OnScaleChanged), this);
}

void GtkCairoCanvas::OnScaleKnown(GtkWidget* widget, gpointer self) {
  static_cast<GtkCairoCanvas*>(self)->FollowScale(gtk_widget_get_scale_factor(widget));
}

// The output the dialog shows on decides the scale, and it may come to another after the dialog
// was laid out.
void GtkCairoCanvas::OnScaleChanged(GtkWidget* widget, GParamSpec*, gpointer self) {
  OnScaleKnown(widget, self);
  gtk_widget_queue_draw(widget);
}

void GtkCairoCanvas::ShowFrame(const std::vector<graphics::PixelRect>& damaged) {
  for (const graphics::PixelRect& rect : damaged) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    CoverAtScale(rect.x, rect.w, Scale(), x, width);
    CoverAtScale(rect.y, rect.h, Scale(), y, height);
    gtk_widget_queue_draw_area(Widget(), Inset() + x, Inset() + y, width, height);
  }
}

// The surface's 0x00RRGGBB words are cairo's RGB24 layout, so its pixels are painted as they
// stand, without a copy. Its size is the layout's times the scale, so the device scale makes one
// of them one pixel of GTK's buffer.
void GtkCairoCanvas::DrawInside(cairo_t* cr) {
  const graphics::Surface& surface = DrawingSurface();
  if (surface.Width() <= 0 || surface.Height() <= 0) {
    return;
  }
  // cairo only reads a source surface.
  auto* pixels = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(surface.Pixels()));
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      pixels, CAIRO_FORMAT_RGB24, surface.Width(), surface.Height(),
      surface.Width() * static_cast<int>(sizeof(uint32_t)));
  cairo_surface_set_device_scale(image, Scale(), Scale());
  cairo_set_source_surface(cr, image, Inset(), Inset());
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, Inset(), Inset(), static_cast<double>(surface.Width()) / Scale(),
                  static_cast<double>(surface.Height()) / Scale());
  cairo_fill(cr);
  cairo_surface_destroy(image);
}

}  // namespace platform
