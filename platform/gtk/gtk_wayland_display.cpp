#include "platform/gtk/gtk_wayland_display.h"

#include <gdk/gdkwayland.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

namespace platform {
namespace {

constexpr gushort kGone = G_IO_HUP | G_IO_ERR;

// A source over GDK's connection that is ready once the compositor has hung up. GLib prepares and
// checks sources in order of priority and stops at the first ready one, so GDK's own source, which
// would end the process with status 1 on flushing or reading the dead connection, is never asked.
struct GoneWatch {
  GSource source;
  GPollFD connection;
};

bool HungUp(int fd) {
  pollfd probe{fd, POLLIN, 0};
  return poll(&probe, 1, 0) > 0 && (probe.revents & (POLLHUP | POLLERR)) != 0;
}

gboolean Prepare(GSource* source, gint* timeout) {
  *timeout = -1;
  return HungUp(reinterpret_cast<GoneWatch*>(source)->connection.fd);
}

gboolean Check(GSource* source) {
  return (reinterpret_cast<GoneWatch*>(source)->connection.revents & kGone) != 0;
}

gboolean EndQuietly(GSource*, GSourceFunc, gpointer) {
  _exit(0);
}

GSourceFuncs goneWatchFunctions = {Prepare, Check, EndQuietly, nullptr, nullptr, nullptr};

}  // namespace

void EndQuietlyWhenCompositorGoes(GdkDisplay* display) {
  GSource* source = g_source_new(&goneWatchFunctions, sizeof(GoneWatch));
  auto* watch = reinterpret_cast<GoneWatch*>(source);
  watch->connection.fd = wl_display_get_fd(gdk_wayland_display_get_wl_display(display));
  watch->connection.events = kGone;
  g_source_add_poll(source, &watch->connection);
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

}  // namespace platform
