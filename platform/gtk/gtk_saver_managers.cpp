/*
 * Looks for a running screen-saver manager, first by asking the session bus who owns certain
 * names, then by looking for a property on X windows. The X search runs only when the bus cannot
 * be reached or none of the names has an owner. All calls block the caller, and a failed query
 * counts as "not running".
 */
#include "platform/gtk/gtk_saver_managers.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gio/gio.h>

namespace platform {
namespace {

// Applies to each query: two that go unanswered hold the caller for about two seconds.
constexpr int kBusTimeoutMs = 1000;

struct BusManager {
  const char* busName;
  const char* shownName;
};
// Order matters: if both names are owned, the first entry is reported.
constexpr BusManager kBusManagers[] = {
    {"org.mate.ScreenSaver", "MATE's screen saver"},
    {"org.xfce.ScreenSaver", "Xfce's screen saver"},
};

bool NameHasOwner(GDBusConnection* bus, const char* name) {
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs,
      nullptr, nullptr);
  if (reply == nullptr) {
    return false;
  }
  // The "(b)" format writes a gboolean, which is int-sized, so a C++ bool here would be overrun.
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned != FALSE;
}

// Asks for zero bytes of the value, since the returned type alone tells: it stays None when the
// window lacks the property.
bool HasProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                        &type, &format, &items, &after, &value) == Success &&
                     type != None;
  if (value != nullptr) {
    XFree(value);
  }
  return found;
}

// The daemon puts its version on a window of its own beside the others (older ones on the root).
bool XScreenSaverRuns(GdkDisplay* gdkDisplay) {
  if (!GDK_IS_X11_DISPLAY(gdkDisplay)) {
    return false;
  }
  Display* display = gdk_x11_display_get_xdisplay(gdkDisplay);
  // True means look up without creating: None says no client has ever named this atom, so the
  // window walk can be skipped.
  const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", True);
  if (version == None) {
    return false;
  }
  const Window root = DefaultRootWindow(display);
  bool found = HasProperty(display, root, version);
  Window rootReturn = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // A window may go between the listing and the look at it.
  gdk_x11_display_error_trap_push(gdkDisplay);
  if (!found && XQueryTree(display, root, &rootReturn, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      found = HasProperty(display, children[i], version);
    }
  }
  // Still null if the root already matched or has no children.
  if (children != nullptr) {
    XFree(children);
  }
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  return found;
}

}  // namespace

std::string RunningThemeSaverManager(GdkDisplay* display) {
  if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
    std::string found;
    for (const BusManager& manager : kBusManagers) {
      if (found.empty() && NameHasOwner(bus, manager.busName)) {
        found = manager.shownName;
      }
    }
    g_object_unref(bus);
    if (!found.empty()) {
      return found;
    }
  }
  return XScreenSaverRuns(display) ? "XScreenSaver" : "";
}

}  // namespace platform
