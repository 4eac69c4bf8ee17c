// Holds an idle inhibitor as a video player does: calls Inhibit on the session bus, prints the
// cookie, and stays on the bus until it is killed.
#include <gio/gio.h>
#include <unistd.h>

#include <cstdio>

int main() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) {
    return 1;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
      "org.freedesktop.ScreenSaver", "Inhibit", g_variant_new("(ss)", "test player", "a video"),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply == nullptr) {
    return 1;
  }
  guint32 cookie = 0;
  g_variant_get(reply, "(u)", &cookie);
  std::printf("%u\n", cookie);
  std::fflush(stdout);
  for (;;) {
    pause();
  }
}
