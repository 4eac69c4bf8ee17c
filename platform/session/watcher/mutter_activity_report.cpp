#include "platform/session/watcher/mutter_activity_report.h"

#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/session/watcher/session_bus.h"
#include "platform/session/watcher_control.h"

namespace platform::session {
namespace {

class ActivityReport {
 public:
  ActivityReport(GDBusConnection* bus, uint64_t intervalMs)
      : bus_(bus), intervalMs_(intervalMs), loop_(g_main_loop_new(nullptr, FALSE)) {}
  ~ActivityReport() { g_main_loop_unref(loop_); }
  ActivityReport(const ActivityReport&) = delete;
  ActivityReport& operator=(const ActivityReport&) = delete;

  int Run() {
    // Subscribed before the watch exists, so its first firing cannot be missed.
    const guint subscription = g_dbus_connection_signal_subscribe(
        bus_, kMutterIdleMonitor, kMutterIdleMonitor, "WatchFired", kMutterIdleMonitorPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, OnWatchFired, this, nullptr);
    // Mutter keeps an idle watch until it is removed, or its client leaves the bus: it fires again
    // after every idle interval, so it is added once.
    const std::optional<uint32_t> idleWatch = AddMutterIdleWatch(bus_, intervalMs_);
    if (!idleWatch) {
      g_dbus_connection_signal_unsubscribe(bus_, subscription);
      return 1;
    }
    idleWatch_ = *idleWatch;
    Tell(kReportWatching);
    g_unix_fd_add(STDOUT_FILENO, static_cast<GIOCondition>(G_IO_ERR | G_IO_HUP), OnReaderGone,
                  loop_);
    g_signal_connect(bus_, "closed", G_CALLBACK(OnBusClosed), loop_);
    g_main_loop_run(loop_);
    g_dbus_connection_signal_unsubscribe(bus_, subscription);
    return 0;
  }

 private:
  static void OnWatchFired(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer self) {
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    static_cast<ActivityReport*>(self)->Fired(id);
  }
  static gboolean OnReaderGone(gint, GIOCondition, gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }
  static void OnBusClosed(GDBusConnection*, gboolean, GError*, gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
  }

  // Every other watch of ours is a user-active one.
  void Fired(uint32_t id) {
    if (id != idleWatch_) {
      TellActive();
      return;
    }
    if (idle_) {
      return;
    }
    idle_ = true;
    Tell(kReportIdle);
    AddMutterUserActiveWatch(bus_);
    // Input between the idle watch firing and the active watch being added fires neither; the
    // idle time shows it.
    if (MutterIdleMs(bus_).value_or(intervalMs_) < intervalMs_) {
      TellActive();
    }
  }

  // Once per idle period: a user-active watch left over from an earlier one may fire too.
  void TellActive() {
    if (idle_) {
      idle_ = false;
      Tell(kReportActive);
    }
  }

  void Tell(const char* word) {
    const std::string line = std::string(word) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) {
      g_main_loop_quit(loop_);
    }
  }

  GDBusConnection* bus_;
  uint64_t intervalMs_;
  GMainLoop* loop_;
  uint32_t idleWatch_ = 0;
  bool idle_ = false;
};

}  // namespace

int ReportMutterActivity(GDBusConnection* bus, uint64_t intervalMs) {
  if (bus == nullptr || !NameHasOwner(bus, kMutterIdleMonitor)) {
    return 1;
  }
  // A reader that went away is noticed as a failed write, not as a signal that ends the process.
  signal(SIGPIPE, SIG_IGN);
  return ActivityReport(bus, intervalMs).Run();
}

}  // namespace platform::session
