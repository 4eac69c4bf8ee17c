#pragma once
// The dialog's drawing area where GDK speaks X11: frames are shown in an X window of our own laid
// over the inside of the border and presented into on GDK's connection as the preview presents
// into its window, so GTK draws only the border, never a frame. Pointer input passes through that
// window to the dialog's.
#include <X11/Xlib.h>

#include <memory>

#include "platform/gtk/gtk_canvas.h"
#include "platform/gtk/gtk_x_connection.h"
#include "platform/x11/frame_presenter.h"

namespace platform {

class GtkXCanvas final : public GtkCanvas {
 public:
  GtkXCanvas(EventQueue& queue, int width, int height, int inset, int scale);
  ~GtkXCanvas() override;

 private:
  void AwaitShown() override;
  void ShowFrame(const std::vector<graphics::PixelRect>& damaged) override;
  // The frames' window covers the inside.
  void DrawInside(cairo_t*) override {}

  static void OnRealize(GtkWidget* widget, gpointer self);
  static void OnUnrealize(GtkWidget* widget, gpointer self);
  static void OnMapped(GtkWidget* widget, gpointer self);
  static void OnUnmapped(GtkWidget* widget, gpointer self);
  static void OnAllocated(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static gboolean FollowPlacement(gpointer self);
  static void OnScaleChanged(GtkWidget* widget, GParamSpec* property, gpointer self);
  static GdkFilterReturn OnXEvent(GdkXEvent* native, GdkEvent* event, gpointer self);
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

  GdkXConnection connection_;
  Window frames_ = None;
  std::unique_ptr<x11::FramePresenter> presenter_;
  guint placementRequest_ = 0;
};

}  // namespace platform
