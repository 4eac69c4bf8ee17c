#pragma once
// The session's idle inhibitors (org.freedesktop.ScreenSaver's Inhibit and UnInhibit), served by
// the watcher wherever no other program owns that name: video players and browsers call it. An
// inhibitor ends with its caller's UnInhibit or when its caller leaves the bus; a caller may hold
// only so many (a D-Bus error beyond). A desktop that owns the name keeps it; the watcher then
// follows the desktop's own inhibitors instead.
#include <gio/gio.h>

#include <string>
#include <vector>

#include "platform/idle/inhibitor_table.h"

namespace platform::session {

class ScreenSaverService {
 public:
  explicit ScreenSaverService(GDBusConnection* bus);
  ~ScreenSaverService();
  ScreenSaverService(const ScreenSaverService&) = delete;
  ScreenSaverService& operator=(const ScreenSaverService&) = delete;

  bool Inhibited() const { return !inhibitors_.Empty(); }

 private:
  static void OnMethodCall(GDBusConnection* bus, const gchar* sender, const gchar* path,
                           const gchar* interface, const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);
  static void OnNameLost(GDBusConnection* bus, const gchar* name, gpointer self);
  static void OnNameOwnerChanged(GDBusConnection* bus, const gchar* sender, const gchar* path,
                                 const gchar* interface, const gchar* signal, GVariant* parameters,
                                 gpointer self);

  GDBusConnection* bus_;
  GDBusNodeInfo* introspection_;
  std::vector<guint> registrations_;
  guint nameOwner_ = 0;
  guint ownerChanges_ = 0;
  InhibitorTable inhibitors_;
};

}  // namespace platform::session
