#pragma once
// The dialog's top-level window: a fixed client area in which children sit at exact rectangles.
// Rectangles are given at 96 dpi and laid out at the font's density (Xft.dpi, GTK's text
// scaling); GDK's integer scale multiplies both into the screen's pixels.
#include <gtk/gtk.h>

#include <string>

#include "platform/events/event_queue.h"
#include "platform/gtk/gtk_widget_handle.h"
#include "platform/window_system.h"

namespace platform {

class GtkDialogWindow : public ToolkitWindow {
 public:
  // The client area's top-left corner goes to (x, y); a window manager's frame goes outside it.
  GtkDialogWindow(EventQueue& queue, const std::string& title, int x, int y, int width, int height,
                  int fontDpi);
  ~GtkDialogWindow() override;

  NativeHandle Handle() const override;
  int32_t Dpi() const override { return fontDpi_ * ScaleFactor(); }
  // The frame a window manager adds is not known before the window is shown.
  WindowEdges OuterRect() const override;
  void MoveClientTo(int32_t x, int32_t y) override;
  void SetDialogKeys(const Control& defaultButton, const Control& cancelButton) override;
  void ShowProblem(const std::string& text) override;

  int FontDpi() const { return fontDpi_; }
  // GDK's integer scale: screen pixels per pixel of the layout.
  int ScaleFactor() const;

  // Puts a child at its 96-dpi rectangle of the client area; what falls outside the area is
  // clipped. Children that take the focus are tabbed through in the order they were put.
  void Place(GtkWidget* child, int x, int y, int width, int height);

 private:
  static gboolean Appear(gpointer self);
  static gboolean OnDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static void OnActiveChanged(GObject* window, GParamSpec* property, gpointer self);
  static gboolean CheckActivationLeftProgram(gpointer self);
  void Post(int32_t id, const EventSource* source);

  EventQueue& queue_;
  GtkWidgetHandle window_;
  GtkWidget* clientArea_;
  int fontDpi_;
  int x_;
  int y_;
  int width_;
  int height_;
  GList* focusChain_ = nullptr;
  const Control* defaultButton_ = nullptr;
  const Control* cancelButton_ = nullptr;
  guint appearance_ = 0;
  guint activationCheck_ = 0;
};

}  // namespace platform
