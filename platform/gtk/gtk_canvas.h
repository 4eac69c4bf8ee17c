#pragma once
// A child drawing area of the dialog, optionally inside a sunken border. What the program draws
// goes to a surface the size of the area inside the border, shown in an X window of our own laid
// over that area and presented into on GDK's connection as the preview presents into its window:
// GTK draws only the border, never a frame. Pointer input passes through that window to the
// dialog's, where GDK gives it to the area as before. Sizes are in pixels of the layout; the
// surface has the screen's own pixels, scale times as many each way.
#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <memory>

#include "platform/events/event_queue.h"
#include "platform/gtk/gtk_widget_handle.h"
#include "platform/gtk/gtk_x_connection.h"
#include "platform/window_system.h"
#include "platform/x11/frame_presenter.h"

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
  static void OnRealize(GtkWidget* widget, gpointer self);
  static void OnUnrealize(GtkWidget* widget, gpointer self);
  static void OnMapped(GtkWidget* widget, gpointer self);
  static void OnUnmapped(GtkWidget* widget, gpointer self);
  static void OnAllocated(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static gboolean FollowPlacement(gpointer self);
  static void OnScaleChanged(GtkWidget* widget, GParamSpec* property, gpointer self);
  static GdkFilterReturn OnXEvent(GdkXEvent* native, GdkEvent* event, gpointer self);
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean PostPaint(gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  // Creates the frames' window over the realized area, and its presenter.
  void ShowFrames();
  // Where the frames' window goes: the X window GTK draws the area into, and the inside of the
  // border there, in the screen's pixels.
  struct Placement {
    Window parent;
    int x;
    int y;
  };
  Placement FramesPlacement() const;
  // The presenter goes before the window it presents into.
  void StopShowingFrames();
  // The surface takes the screen's pixels at this scale; the program hears of the new size.
  void FollowScale(int scale);
  void PostPointerEvent(int32_t id, int32_t data, guint state, double x, double y);

  EventQueue& queue_;
  GtkWidgetHandle widget_;
  int width_;
  int height_;
  int inset_;
  int scale_;
  graphics::Surface surface_;
  GdkXConnection connection_;
  Window frames_ = None;
  std::unique_ptr<x11::FramePresenter> presenter_;
  guint paintRequest_ = 0;
  guint placementRequest_ = 0;
};

}  // namespace platform
