/*
 * Puts short blocking questions to the desktop's D-Bus services and reduces each reply to a plain
 * value. Questions go through Call, which turns a missing bus, an absent service, a timeout or a
 * reply of the wrong type into null; its callers read null as false, none or kNoAnswer.
 * SessionLockHint looks up its session's object path once, when constructed, and uses it both to
 * read the hint and to ask for the lock.
 */
#include "platform/session/watcher/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform::session {
namespace {

// Long enough for a busy bus, short enough that a hung service does not hold the watcher.
constexpr int kCallTimeoutMs = 2000;
// How often the lock hint is asked while a lock is awaited.
constexpr uint64_t kLockPollMs = 40;

// The reply of a method call without auto-starting its service; null on any error.
GVariant* Call(GDBusConnection* bus, const char* name, const char* path, const char* interface,
               const char* method, GVariant* parameters, const char* replyType) {
  // Parameters fresh from g_variant_new are floating, and a real call takes them over. With no bus
  // nothing would, so they are sunk and released here, and callers need not free them.
  if (bus == nullptr) {
    if (parameters != nullptr) {
      g_variant_unref(g_variant_ref_sink(parameters));
    }
    return nullptr;
  }
  return g_dbus_connection_call_sync(bus, name, path, interface, method, parameters,
                                     G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                     kCallTimeoutMs, nullptr, nullptr);
}

// A "(b)" reply that says true; no reply counts as false.
bool TrueReply(GVariant* reply) {
  if (reply == nullptr) {
    return false;
  }
  gboolean value = FALSE;
  g_variant_get(reply, "(b)", &value);
  g_variant_unref(reply);
  return value;
}

bool HasValue(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

GDBusConnection* Connect(GBusType type) {
  // GIO shares one connection per bus type, so the setting below holds for its other users in the
  // process too.
  GDBusConnection* bus = g_bus_get_sync(type, nullptr, nullptr);
  if (bus != nullptr) {
    // Its loss ends the watcher through the "closed" signal, not through GIO raising SIGTERM.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
  }
  return bus;
}

}  // namespace

GDBusConnection* ConnectSessionBus() {
  if (!HasValue("DBUS_SESSION_BUS_ADDRESS")) {
    // With no address in the environment, only a socket already at $XDG_RUNTIME_DIR/bus lets the
    // connection go ahead; a plain file there does not count.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (runtime == nullptr || stat((std::string(runtime) + "/bus").c_str(), &status) != 0 ||
        !S_ISSOCK(status.st_mode)) {
      return nullptr;
    }
  }
  return Connect(G_BUS_TYPE_SESSION);
}

GDBusConnection* ConnectSystemBus() {
  return Connect(G_BUS_TYPE_SYSTEM);
}

bool NameHasOwner(GDBusConnection* bus, const char* name) {
  return TrueReply(Call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                        "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name), "(b)"));
}

namespace {
// The one number of a reply to Mutter's IdleMonitor ("(t)" or "(u)"); none without a reply.
template <typename Number>
std::optional<Number> IdleMonitorNumber(GDBusConnection* bus, const char* method,
                                        GVariant* parameters, const char* replyType) {
  GVariant* reply = Call(bus, kMutterIdleMonitor, kMutterIdleMonitorPath, kMutterIdleMonitor,
                         method, parameters, replyType);
  if (reply == nullptr) {
    return std::nullopt;
  }
  // g_variant_get writes the width the type string names, so Number has to match replyType:
  // guint64 for "(t)", guint32 for "(u)".
  Number number = 0;
  g_variant_get(reply, replyType, &number);
  g_variant_unref(reply);
  return number;
}
}  // namespace

std::optional<uint64_t> MutterIdleMs(GDBusConnection* bus) {
  return IdleMonitorNumber<guint64>(bus, "GetIdletime", nullptr, "(t)");
}

std::optional<uint32_t> AddMutterIdleWatch(GDBusConnection* bus, uint64_t intervalMs) {
  return IdleMonitorNumber<guint32>(bus, "AddIdleWatch",
                                    g_variant_new("(t)", static_cast<guint64>(intervalMs)), "(u)");
}

std::optional<uint32_t> AddMutterUserActiveWatch(GDBusConnection* bus) {
  return IdleMonitorNumber<guint32>(bus, "AddUserActiveWatch", nullptr, "(u)");
}

bool SessionManagerInhibitsIdle(GDBusConnection* bus) {
  constexpr guint32 kInhibitIdle = 8;
  return TrueReply(Call(bus, "org.gnome.SessionManager", "/org/gnome/SessionManager",
                        "org.gnome.SessionManager", "IsInhibited",
                        g_variant_new("(u)", kInhibitIdle), "(b)"));
}

bool PowerManagerInhibits(GDBusConnection* bus) {
  return TrueReply(Call(bus, "org.freedesktop.PowerManagement",
                        "/org/freedesktop/PowerManagement/Inhibit",
                        "org.freedesktop.PowerManagement.Inhibit", "HasInhibit", nullptr, "(b)"));
}

SessionLockHint::SessionLockHint(GDBusConnection* systemBus) : bus_(systemBus) {
  // "auto": the caller's own session, else the user's graphical one.
  GVariant* reply =
      Call(bus_, "org.freedesktop.login1", "/org/freedesktop/login1",
           "org.freedesktop.login1.Manager", "GetSession", g_variant_new("(s)", "auto"), "(o)");
  if (reply != nullptr) {
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    // The path is borrowed from the reply, so it is copied before the unref. Without a reply
    // sessionPath_ stays empty, which Locked and LockAndWait take as no session.
    sessionPath_ = path;
    g_variant_unref(reply);
  }
}

bool SessionLockHint::Locked() const {
  if (sessionPath_.empty()) {
    return false;
  }
  GVariant* reply =
      Call(bus_, "org.freedesktop.login1", sessionPath_.c_str(), "org.freedesktop.DBus.Properties",
           "Get", g_variant_new("(ss)", "org.freedesktop.login1.Session", "LockedHint"), "(v)");
  if (reply == nullptr) {
    return false;
  }
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  // Call's type check stops at the outer variant, so the value inside is checked here; anything
  // but a boolean counts as not locked.
  const bool locked =
      g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
  g_variant_unref(value);
  g_variant_unref(reply);
  return locked;
}

SessionLockHint::LockOutcome SessionLockHint::LockAndWait(uint64_t boundMs) const {
  // GLib's clock counts microseconds: a bound of 2000 ms adds 2,000,000. Taken before the Lock
  // call, so the time that call needs counts against the bound.
  const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(boundMs) * 1000;
  if (sessionPath_.empty()) {
    return LockOutcome::kNoAnswer;
  }
  GVariant* reply = Call(bus_, "org.freedesktop.login1", sessionPath_.c_str(),
                         "org.freedesktop.login1.Session", "Lock", nullptr, "()");
  if (reply == nullptr) {
    return LockOutcome::kNoAnswer;
  }
  g_variant_unref(reply);
  // The hint is read before the clock, so a session already locked gives kLocked without a pause,
  // even if the Lock call used up the bound. An unreadable hint counts as not locked, and the wait
  // goes on.
  while (!Locked()) {
    if (g_get_monotonic_time() >= deadline) {
      return LockOutcome::kNotReported;
    }
    g_usleep(kLockPollMs * 1000);
  }
  return LockOutcome::kLocked;
}

}  // namespace platform::session
