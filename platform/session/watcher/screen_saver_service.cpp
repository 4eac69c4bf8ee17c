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
  // One subscription for every caller, in place before any call can come: a watch of each caller
  // would make every caller's leaving cost a check of every other's.
  ownerChanges_ = g_dbus_connection_signal_subscribe(
      bus_, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
      "/org/freedesktop/DBus", nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnNameOwnerChanged, this,
      nullptr);
  static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
  for (const char* path : kPaths) {
    const guint id = g_dbus_connection_register_object(bus_, path, introspection_->interfaces[0],
                                                       &vtable, this, nullptr, nullptr);
    if (id != 0) {
      registrations_.push_back(id);
    }
  }
  // Queued behind a desktop that owns the name, so the watcher serves it once that desktop goes;
  // a desktop that starts later may take it over.
  nameOwner_ = g_bus_own_name_on_connection(bus_, kName, G_BUS_NAME_OWNER_FLAGS_ALLOW_REPLACEMENT,
                                            nullptr, OnNameLost, this, nullptr);
}

ScreenSaverService::~ScreenSaverService() {
  g_bus_unown_name(nameOwner_);
  for (guint id : registrations_) {
    g_dbus_connection_unregister_object(bus_, id);
  }
  g_dbus_connection_signal_unsubscribe(bus_, ownerChanges_);
  g_dbus_node_info_unref(introspection_);
}

void ScreenSaverService::OnMethodCall(GDBusConnection*, const gchar* sender, const gchar*,
                                      const gchar*, const gchar* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer self) {
  auto& service = *static_cast<ScreenSaverService*>(self);
  const std::string caller = sender != nullptr ? sender : "";
  if (g_strcmp0(method, "Inhibit") == 0) {
    const std::optional<uint32_t> cookie = service.inhibitors_.Add(caller);
    if (!cookie) {
      g_dbus_method_invocation_return_dbus_error(invocation,
                                                 "org.freedesktop.DBus.Error.LimitsExceeded",
                                                 "too many idle inhibitors are held");
      return;
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", *cookie));
  } else if (g_strcmp0(method, "UnInhibit") == 0) {
    guint32 cookie = 0;
    g_variant_get(parameters, "(u)", &cookie);
    // Another caller's cookie is answered as an unknown one: neither ends anything.
    if (!service.inhibitors_.Remove(caller, cookie)) {
      g_dbus_method_invocation_return_dbus_error(
          invocation, "org.freedesktop.DBus.Error.InvalidArgs",
          "no idle inhibitor of this caller has that cookie");
      return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

void ScreenSaverService::OnNameLost(GDBusConnection*, const gchar*, gpointer self) {
  // Another program serves the inhibitors now; those made to the watcher went with the name.
  static_cast<ScreenSaverService*>(self)->inhibitors_.Clear();
}

// A caller that leaves the bus takes its inhibitors with it.
void ScreenSaverService::OnNameOwnerChanged(GDBusConnection*, const gchar*, const gchar*,
                                            const gchar*, const gchar*, GVariant* parameters,
                                            gpointer self) {
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)"))) {
    return;
  }
  const gchar* name = nullptr;
  const gchar* oldOwner = nullptr;
  const gchar* newOwner = nullptr;
  g_variant_get(parameters, "(&s&s&s)", &name, &oldOwner, &newOwner);
  if (newOwner[0] == '\0') {
    static_cast<ScreenSaverService*>(self)->inhibitors_.RemoveOwner(name);
  }
}

}  // namespace platform::session
