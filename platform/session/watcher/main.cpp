// The idle watcher: glimmerfall-watcher MINUTES PROGRAM, started by "glimmerfall -idle MINUTES".
// It runs "PROGRAM /s" after MINUTES without input in the session, and again after each run.
// glimmerfall-watcher --user-activity MILLISECONDS reports Mutter's idle watches to a full-screen
// run on GNOME's Wayland compositor instead.
#include <gio/gio.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/session/watcher/idle_watcher.h"
#include "platform/session/watcher/mutter_activity_report.h"
#include "platform/session/watcher/screen_saver_service.h"
#include "platform/session/watcher/session_bus.h"
#include "platform/session/watcher/wayland_idle_time.h"
#include "platform/session/watcher/x_idle_time.h"
#include "platform/session/watcher_control.h"
#include "platform/x11/running_lock.h"

namespace {

using namespace platform::session;

// Runs on the main loop when the X connection has data or hangs up; staying installed keeps later
// wake-ups coming.
gboolean OnXReadable(gint, GIOCondition, gpointer xIdle) {
  static_cast<XIdleTime*>(xIdle)->Drain();
  return G_SOURCE_CONTINUE;
}

// Losing the session bus takes the same path as SIGTERM: a running child is ended first, then the
// loop.
void OnBusClosed(GDBusConnection*, gboolean, GError*, gpointer watcher) {
  static_cast<IdleWatcher*>(watcher)->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kUserActivityOption) == 0) {
    const unsigned long long intervalMs = std::strtoull(argv[2], nullptr, 10);
    return intervalMs > 0 ? ReportMutterActivity(ConnectSessionBus(), intervalMs) : 2;
  }
  const bool lockOnWake = argc == 4 && std::strcmp(argv[3], kLockOption) == 0;
  if (argc != 3 && !lockOnWake) {
    std::fprintf(stderr,
                 "usage: glimmerfall-watcher MINUTES PROGRAM [--lock] (started by glimmerfall "
                 "-idle)\n");
    return 2;
  }
  const double minutes = std::strtod(argv[1], nullptr);
  if (!(minutes > 0) || !std::isfinite(minutes)) {
    std::fprintf(stderr, "glimmerfall: -idle needs a number of minutes above 0\n");
    return 2;
  }

  platform::x11::RunningLock lock(WatcherLockPath());
  int32_t previous = 0;
  lock.Set(1, &previous);
  if (previous != 0) {
    const std::optional<int> holder = platform::x11::LockHolder(WatcherLockPath());
    std::printf("glimmerfall: an idle watcher already runs in this session (process %d)\n",
                holder.value_or(0));
    return 0;
  }

  const auto delayMs = static_cast<uint64_t>(std::llround(minutes * 60000.0));
  GDBusConnection* sessionBus = ConnectSessionBus();
  // The compositor's own notifications first; GNOME's compositor offers none but counts idle time
  // itself, on X11 and on Wayland; elsewhere the X server does.
  std::unique_ptr<WaylandIdleTime> waylandIdle = WaylandIdleTime::Open(delayMs);
  const bool mutter = !waylandIdle && NameHasOwner(sessionBus, kMutterIdleMonitor);
  std::unique_ptr<XIdleTime> xIdle = waylandIdle || mutter ? nullptr : XIdleTime::Open();
  if (!waylandIdle && !mutter && !xIdle) {
    std::fprintf(stderr, "glimmerfall: no idle time to watch in this session\n");
    return 1;
  }

  std::unique_ptr<ScreenSaverService> service;
  if (sessionBus != nullptr) {
    service = std::make_unique<ScreenSaverService>(sessionBus);
  }
  const SessionLockHint lockHint(ConnectSystemBus());

  IdleSources sources;
  if (waylandIdle) {
    sources.idleMs = [&waylandIdle] { return waylandIdle->IdleMs(); };
  } else if (mutter) {
    sources.idleMs = [sessionBus] { return MutterIdleMs(sessionBus).value_or(0); };
  } else {
    sources.idleMs = [&xIdle] { return xIdle->IdleMs(); };
  }
  sources.blocked = [&] {
    return (service && service->Inhibited()) || SessionManagerInhibitsIdle(sessionBus) ||
           PowerManagerInhibits(sessionBus) || lockHint.Locked();
  };
  if (lockOnWake) {
    // Said once: a desktop that does not lock now will not lock at the next run either.
    sources.lockSession = [&lockHint, told = false]() mutable {
      const SessionLockHint::LockOutcome outcome = lockHint.LockAndWait(kLockHoldMs);
      if (outcome != SessionLockHint::LockOutcome::kLocked && !told) {
        std::fprintf(stderr, "%s\n",
                     outcome == SessionLockHint::LockOutcome::kNoAnswer
                         ? "glimmerfall: nothing answered the request to lock the session "
                           "(logind's Session.Lock); the run ends without a lock"
                         : "glimmerfall: the session did not report locked within 2 s of the "
                           "request to lock it; the run ends all the same");
        told = true;
      }
      return outcome == SessionLockHint::LockOutcome::kLocked;
    };
  }
  IdleWatcher watcher(delayMs, argv[2], std::move(sources));

  if (waylandIdle) {
    // The compositor going away ends the session, and the watcher with status 0.
    waylandIdle->Follow([&watcher] { watcher.Reconsider(); }, [&watcher] { watcher.Stop(); });
  }
  if (xIdle) {
    g_unix_fd_add(xIdle->FileDescriptor(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                  OnXReadable, xIdle.get());
  }
  if (sessionBus != nullptr) {
    g_signal_connect(sessionBus, "closed", G_CALLBACK(OnBusClosed), &watcher);
  }
  return watcher.Run();
}
