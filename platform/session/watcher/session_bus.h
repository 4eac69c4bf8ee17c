#pragma once
// What the watcher asks the desktop over D-Bus: GNOME's idle time and idle inhibitors, and
// whether logind has our session locked. Every question has an answer: a desktop that does not
// answer neither inhibits nor locks.
#include <gio/gio.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform::session {

// The session bus, when the session has one; never starts a bus of its own (GIO would launch one
// for a session without). Kept open while the bus lives; its loss is the caller's to watch.
GDBusConnection* ConnectSessionBus();
// The system bus, for logind; null when there is none.
GDBusConnection* ConnectSystemBus();

bool NameHasOwner(GDBusConnection* bus, const char* name);

// Mutter's idle time, when Mutter answers.
std::optional<uint64_t> MutterIdleMs(GDBusConnection* bus);
inline constexpr const char* kMutterIdleMonitor = "org.gnome.Mutter.IdleMonitor";
inline constexpr const char* kMutterIdleMonitorPath = "/org/gnome/Mutter/IdleMonitor/Core";
// Mutter's watches, told through its WatchFired signal with the id returned here: an idle watch
// fires each time the idle time reaches intervalMs, a user-active watch once, at the next input.
// None when Mutter does not answer.
std::optional<uint32_t> AddMutterIdleWatch(GDBusConnection* bus, uint64_t intervalMs);
std::optional<uint32_t> AddMutterUserActiveWatch(GDBusConnection* bus);

// GNOME's session manager has an inhibitor against the session going idle.
bool SessionManagerInhibitsIdle(GDBusConnection* bus);
// The desktop's power manager (KDE's, Xfce's) has an inhibitor: where the desktop owns
// org.freedesktop.ScreenSaver, the inhibitors made there show here.
bool PowerManagerInhibits(GDBusConnection* bus);

// logind's lock hint of the session this process belongs to, and its lock.
class SessionLockHint {
 public:
  explicit SessionLockHint(GDBusConnection* systemBus);
  bool Locked() const;

  enum class LockOutcome { kLocked, kNoAnswer, kNotReported };
  // Asks logind to lock the session (its screen locker listens for that) and waits, at most
  // boundMs, for the lock hint to say locked. kNoAnswer when logind did not take the request.
  LockOutcome LockAndWait(uint64_t boundMs) const;

 private:
  GDBusConnection* bus_;
  std::string sessionPath_;
};

}  // namespace platform::session
