#pragma once
// glimmerfall-watcher --user-activity MILLISECONDS: Mutter's word on the user's activity, for the
// full-screen run on GNOME's Wayland compositor, which offers clients no idle protocol and may give
// the run's surfaces no keyboard at all. On stdout: "watching" once its watch is in place, then one
// line per change, "idle" once the user has been idle for the interval, "active" at the next input
// after that, and so on. It lives in the watcher so that the run itself never maps GIO. It ends
// when its reader closes the pipe, or the bus goes.
#include <gio/gio.h>

#include <cstdint>

namespace platform::session {

// The exit status: 1 where Mutter's IdleMonitor does not answer.
int ReportMutterActivity(GDBusConnection* bus, uint64_t intervalMs);

}  // namespace platform::session
