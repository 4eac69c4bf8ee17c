#pragma once
// The dialog's drawing area where GDK speaks Wayland, which has no windows of a client's own to
// lay over the dialog's: GTK paints the inside of the border itself, straight from the surface's
// pixels, at the widget's scale so that each of them is one pixel of the screen.
#include "platform/gtk/gtk_canvas.h"

namespace platform {

class GtkCairoCanvas final : public GtkCanvas {
 public:
  GtkCairoCanvas(EventQueue& queue, int width, int height, int inset, int scale);

 private:
  // GTK reads the pixels while it paints, before the program can draw the next frame: nothing
  // to wait for.
  void ShowFrame(const std::vector<graphics::PixelRect>& damaged) override;
  void DrawInside(cairo_t* cr) override;

  static void OnScaleKnown(GtkWidget* widget, gpointer self);
  static void OnScaleChanged(GtkWidget* widget, GParamSpec* property, gpointer self);
};

}  // namespace platform
