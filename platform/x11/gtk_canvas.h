#pragma once
// A child drawing area of the dialog, optionally inside a sunken border. What the program draws
// goes to a surface the size of the area inside the border; presenting copies the changed
// rectangles into a cairo image that GTK shows and repaints from whenever the area is exposed.
// Sizes are in pixels of the layout; the surface has the screen's own pixels, scale times as many
// each way.
#include <cairo.h>
#include <gtk/gtk.h>

#include "platform/events/event_queue.h"
#include "platform/window_system.h"
#include "platform/x11/gtk_widget_handle.h"

namespace platform {

class GtkCanvas : public Canvas {
 public:
  // inset: the width of the sunken border on each side; 0 for none.
  GtkCanvas(EventQueue& queue, int width, int height, int inset, int scale);
  ~GtkCanvas() override;

  GtkWidget* Widget() const { return widget_.get(); }

  graphics::Surface& DrawingSurface() override { return surface_; }
  // One canvas paint event, once GTK has nothing more urgent to do; requests before it merge.
  void RequestRedraw() override;
  void Present() override;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean PostPaint(gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  void PostPointerEvent(int32_t id, int32_t data, guint state, double x, double y);

  EventQueue& queue_;
  GtkWidgetHandle widget_;
  int inset_;
  int scale_;
  graphics::Surface surface_;
  cairo_surface_t* shown_;
  guint paintRequest_ = 0;
};

}  // namespace platform
