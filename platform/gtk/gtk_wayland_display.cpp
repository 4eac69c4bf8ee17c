#include "platform/gtk/gtk_wayland_display.h"

#include <gdk/gdkwayland.h>
#include <glib-unix.h>
#include <unistd.h>
#include <wayland-client.h>

namespace platform {
namespace {

gboolean EndQuietly(gint, GIOCondition, gpointer) {
  _exit(0);
}

}  // namespace

// The watch is dispatched before GDK's own events, whose source reports the lost connection only
// when it is dispatched, at a lower priority.
void EndQuietlyWhenCompositorGoes(GdkDisplay* display) {
  const int fd = wl_display_get_fd(gdk_wayland_display_get_wl_display(display));
  GSource* watch = g_unix_fd_source_new(fd, static_cast<GIOCondition>(G_IO_HUP | G_IO_ERR));
  g_source_set_priority(watch, G_PRIORITY_HIGH);
  g_source_set_callback(watch, G_SOURCE_FUNC(EndQuietly), nullptr, nullptr);
  g_source_attach(watch, nullptr);
  g_source_unref(watch);
}

}  // namespace platform
