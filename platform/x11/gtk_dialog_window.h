#pragma once
// The dialog's top-level window: a fixed client area in which children sit at exact rectangles.
#include <gtk/gtk.h>

#include <string>

#include "platform/events/event_queue.h"
#include "platform/window_system.h"
#include "platform/x11/gtk_widget_handle.h"

namespace platform {

class GtkDialogWindow : public ToolkitWindow {
 public:
  // The client area's top-left corner goes to (x, y); a window manager's frame goes outside it.
  GtkDialogWindow(EventQueue& queue, const std::string& title, int x, int y, int width, int height);
  ~GtkDialogWindow() override;

  NativeHandle Handle() const override;

  // Puts a child at its rectangle of the client area; what falls outside the area is clipped.
  void Place(GtkWidget* child, int x, int y, int width, int height);

 private:
  static gboolean Appear(gpointer self);
  static gboolean OnDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void OnActiveChanged(GObject* window, GParamSpec* property, gpointer self);
  static gboolean CheckActivationLeftProgram(gpointer self);

  EventQueue& queue_;
  GtkWidgetHandle window_;
  GtkWidget* clientArea_;
  guint appearance_ = 0;
  guint activationCheck_ = 0;
};

}  // namespace platform
