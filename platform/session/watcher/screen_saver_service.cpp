/*
 * Keeps the set of programs that hold the screen awake, fed by D-Bus calls on the main loop.
 * Inhibit adds an entry under the caller's bus name and watches that name; UnInhibit, the caller
 * leaving the bus or the loss of the service name removes entries. After each removal
 * ForgetIdleCallers drops the watches that no entry needs any more, so the table has to change
 * before it is called. Inhibited just asks whether the table is empty.
 */
#include "platform/session/watcher/screen_saver_service.h"

namespace platform::session {
namespace {

constexpr const char* kName = "org.freedesktop.ScreenSaver";

// GDBus checks incoming calls against this description, so a call with other argument types is
// refused before it reaches OnMethodCall.
constexpr const char* kInterfaceXml =
    "<node>"
    "  <interface name='org.freedesktop.ScreenSaver'>"
    "    <method name='Inhibit'>"
    "      <arg type='s' name='application_name' direction='in'/>"
    "      <arg type='s' name='reason_for_inhibit' direction='in'/>"
    "      <arg type='u' name='cookie' direction='out'/>"
    "    </method>"
    "    <method name='UnInhibit'>"
    "      <arg type='u' name='cookie' direction='in'/>"
    "    </method>"
    "  </interface>"
    "</node>";

// Programs call either path.
constexpr const char* kPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

}  // namespace

ScreenSaverService::ScreenSaverService(GDBusConnection* bus)
    : bus_(bus), introspection_(g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr)) {
  static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
  for (const char* path : kPaths) {
    const guint id = g_dbus_connection_register_object(bus_, path, introspection_->interfaces[0],
                                                       &vtable, this, nullptr, nullptr);
    // An id of 0 means the path could not be registered; the other path still serves, and the
    // destructor gets just the ids that exist.
    if (id != 0) {
      registrations_.push_back(id);
    }
  }
  // Queued behind a desktop that owns the name, so the watcher serves it once that desktop goes;
  // a desktop that starts later may take it over.
  nameOwner_ = g_bus_own_name_on_connection(bus_, kName, G_BUS_NAME_OWNER_FLAGS_ALLOW_REPLACEMENT,
                                            nullptr, OnNameLost, this, nullptr);
}

// Withdraws what was registered with this object as callback data (the name, the caller watches,
// the object paths) before the members those callbacks use are destroyed.
ScreenSaverService::~ScreenSaverService() {
  g_bus_unown_name(nameOwner_);
  for (const auto& [caller, watch] : callerWatches_) {
    g_bus_unwatch_name(watch);
  }
  for (guint id : registrations_) {
    g_dbus_connection_unregister_object(bus_, id);
  }
  g_dbus_node_info_unref(introspection_);
}

void ScreenSaverService::OnMethodCall(GDBusConnection*, const gchar* sender, const gchar*,
                                      const gchar*, const gchar* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer self) {
  auto& service = *static_cast<ScreenSaverService*>(self);
  // The sender is the caller's unique bus name; a message without one gets an inhibitor but no
  // watch, as there is no name to follow.
  const std::string caller = sender != nullptr ? sender : "";
  if (g_strcmp0(method, "Inhibit") == 0) {
    const guint32 cookie = service.inhibitors_.Add(caller);
    // One watch per caller, however many inhibitors it holds: after two Inhibit calls the first
    // UnInhibit leaves the watch in place and the second removes it.
    if (!caller.empty() && service.callerWatches_.count(caller) == 0) {
      // GLib also reports a name that is already gone when the watch begins, so a caller that left
      // right after its call does not leave its inhibitor behind.
      service.callerWatches_[caller] = g_bus_watch_name_on_connection(
          service.bus_, caller.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr, OnCallerVanished,
          &service, nullptr);
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", cookie));
  } else if (g_strcmp0(method, "UnInhibit") == 0) {
    guint32 cookie = 0;
    g_variant_get(parameters, "(u)", &cookie);
    service.inhibitors_.Remove(cookie);
    service.ForgetIdleCallers();
    // UnInhibit has no output argument, but the caller still waits for a reply, and null sends an
    // empty one.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

void ScreenSaverService::OnNameLost(GDBusConnection*, const gchar*, gpointer self) {
  // Another program serves the inhibitors now; those made to the watcher went with the name.
  auto& service = *static_cast<ScreenSaverService*>(self);
  // With the table emptied, the next call finds no caller holding anything and ends all the
  // watches.
  service.inhibitors_.Clear();
  service.ForgetIdleCallers();
}

void ScreenSaverService::OnCallerVanished(GDBusConnection*, const gchar* name, gpointer self) {
  auto& service = *static_cast<ScreenSaverService*>(self);
  // A caller that crashed or quit sends no UnInhibit, so all its inhibitors go at once.
  service.inhibitors_.RemoveOwner(name);
  service.ForgetIdleCallers();
}

void ScreenSaverService::ForgetIdleCallers() {
  for (auto it = callerWatches_.begin(); it != callerWatches_.end();) {
    if (inhibitors_.Holds(it->first)) {
      ++it;
    } else {
      g_bus_unwatch_name(it->second);
      // erase gives the next entry; the erased iterator must not be advanced.
      it = callerWatches_.erase(it);
    }
  }
}

}  // namespace platform::session
