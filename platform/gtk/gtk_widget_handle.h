#pragma once
// Shared ownership of one GTK widget by the C++ object that created it. The dialog's window,
// controls and canvas may be released in any order: whoever goes first destroys only its own
// widget, and a child already destroyed with its window is still safe to release.
#include <gtk/gtk.h>

namespace platform {

class GtkWidgetHandle {
 public:
  // Takes the floating reference of a new child, or adds one to a toplevel. Signal handlers
  // connected with handlerData are cut when the handle goes, so none reaches a freed owner.
  GtkWidgetHandle(GtkWidget* widget, const void* handlerData)
      : widget_(GTK_WIDGET(g_object_ref_sink(widget))), handlerData_(handlerData) {}
  ~GtkWidgetHandle() {
    g_signal_handlers_disconnect_matched(widget_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                         const_cast<void*>(handlerData_));
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
  }
  GtkWidgetHandle(const GtkWidgetHandle&) = delete;
  GtkWidgetHandle& operator=(const GtkWidgetHandle&) = delete;

  GtkWidget* get() const { return widget_; }

 private:
  GtkWidget* widget_;
  const void* handlerData_;
};

}  // namespace platform
