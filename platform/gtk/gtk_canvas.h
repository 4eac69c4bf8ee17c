#pragma once
// A child drawing area of the dialog, optionally inside a sunken border. What the program draws
// goes to a surface the size of the area inside the border; how its frames reach the screen
// depends on the window system GDK speaks, and is left to the subclasses. Pointer input reaches
// the area through GDK on either. Sizes are in pixels of the layout; the surface has the screen's
// own pixels, scale times as many each way.
#include <gtk/gtk.h>

#include <vector>

#include "platform/events/event_queue.h"
#include "platform/graphics/pixel_rect.h"
#include "platform/gtk/gtk_widget_handle.h"
#include "platform/window_system.h"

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

 protected:
  int Inset() const { return inset_; }
  int Scale() const { return scale_; }
  // The surface takes the screen's pixels at this scale; the program hears of the new size.
  void FollowScale(int scale);

 private:
  // Returns once the surface's pixels may be drawn into again.
  virtual void AwaitShown() {}
  // Brings what changed in the surface, in its pixels, to the screen.
  virtual void ShowFrame(const std::vector<graphics::PixelRect>& damaged) = 0;
  // Paints the inside of the border, in pixels of the layout, when GTK draws the area.
  virtual void DrawInside(cairo_t* cr) = 0;

  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean PostPaint(gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  void PostPointerEvent(int32_t id, int32_t data, guint state, double x, double y);

  EventQueue& queue_;
  GtkWidgetHandle widget_;
  int width_;
  int height_;
  int inset_;
  int scale_;
  graphics::Surface surface_;
  guint paintRequest_ = 0;
};

}  // namespace platform
