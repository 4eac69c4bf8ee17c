/*
 * Runs a GLib main loop that starts a program when the idle policy says so and begins waiting
 * again once it has ended. Decide is the hub: it either starts a run or arms a timeout that leads
 * back to it, and does neither while a run is going or the watcher is stopping. When
 * sources_.lockSession is set, the run also gets one end of a socket pair, and OnRunReport answers
 * its report there. The callbacks take the watcher as a raw pointer, and they share run_, timeout_
 * and the lock socket's state.
 */
#include "platform/session/watcher/idle_watcher.h"

#include <glib-unix.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/session/watcher_control.h"

namespace platform::session {

uint64_t MonotonicMs() {
  return static_cast<uint64_t>(g_get_monotonic_time() / 1000);
}

IdleWatcher::IdleWatcher(uint64_t delayMs, std::string program, IdleSources sources)
    : loop_(g_main_loop_new(nullptr, FALSE)),
      policy_(delayMs),
      program_(std::move(program)),
      sources_(std::move(sources)) {}

IdleWatcher::~IdleWatcher() {
  CloseLockSocket();
  g_main_loop_unref(loop_);
}

int IdleWatcher::Run() {
  const guint terminate = g_unix_signal_add(SIGTERM, OnTerminationSignal, this);
  const guint interrupt = g_unix_signal_add(SIGINT, OnTerminationSignal, this);
  Decide();
  g_main_loop_run(loop_);
  g_source_remove(terminate);
  g_source_remove(interrupt);
  if (timeout_ != 0) {
    g_source_remove(timeout_);
  }
  return 0;
}

void IdleWatcher::Stop() {
  stopping_ = true;
  // With a run going the loop must keep turning, because OnRunEnded is delivered by it and then
  // quits it.
  if (run_) {
    // The run ends on SIGTERM like under any other starter; the loop ends when it has.
    kill(*run_, SIGTERM);
  } else {
    g_main_loop_quit(loop_);
  }
}

void IdleWatcher::Reconsider() {
  if (timeout_ != 0) {
    // timeout_ holds one id, so the old timer goes before Decide stores another.
    g_source_remove(timeout_);
    timeout_ = 0;
  }
  Decide();
}

gboolean IdleWatcher::OnTerminationSignal(gpointer self) {
  static_cast<IdleWatcher*>(self)->Stop();
  return G_SOURCE_CONTINUE;
}

gboolean IdleWatcher::OnTimeout(gpointer self) {
  auto& watcher = *static_cast<IdleWatcher*>(self);
  // Cleared before Decide, which may store a new id here; this source is removed by the return
  // value.
  watcher.timeout_ = 0;
  watcher.Decide();
  return G_SOURCE_REMOVE;
}

void IdleWatcher::Decide() {
  if (run_ || stopping_) {
    return;
  }
  const uint64_t now = MonotonicMs();
  const IdlePolicy::Step step = policy_.Decide(now, sources_.idleMs(), sources_.blocked);
  if (step.start) {
    StartRun();
    return;
  }
  // A wait too long for guint is capped, not wrapped; the policy is simply asked again when it
  // fires.
  const uint64_t waitMs = std::min<uint64_t>(step.waitMs, std::numeric_limits<guint>::max());
  timeout_ = g_timeout_add(static_cast<guint>(waitMs), OnTimeout, this);
}

void IdleWatcher::StartRun() {
  GPid pid = 0;
  if (!SpawnRun(pid)) {
    // A failed start counts as a run that ended now.
    policy_.RunEnded(MonotonicMs());
    Decide();
    return;
  }
  run_ = pid;
  g_child_watch_add(pid, OnRunEnded, this);
}

bool IdleWatcher::SpawnRun(GPid& pid) {
  const gchar* argv[] = {program_.c_str(), "/s", nullptr};
  if (!sources_.lockSession) {
    return g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                         nullptr, nullptr, &pid, nullptr);
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return false;
  }
  // The run's end becomes its descriptor 3, which the variable names.
  const gint source[] = {ends[1]};
  const gint target[] = {3};
  gchar** environment = g_environ_setenv(g_get_environ(), kLockSocketVariable, "3", TRUE);
  const bool spawned = g_spawn_async_with_pipes_and_fds(
      nullptr, argv, environment, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, -1, -1, -1, source,
      target, 1, &pid, nullptr, nullptr, nullptr, nullptr);
  g_strfreev(environment);
  // The child has its own copy. Keeping this one open would hide the hang-up when the run closes
  // its end.
  close(ends[1]);
  if (!spawned) {
    close(ends[0]);
    return false;
  }
  lockSocket_ = ends[0];
  lockWatch_ = g_unix_fd_add(lockSocket_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                             OnRunReport, this);
  return true;
}

// Input ended the run, which keeps the screen covered until told: the session is locked first.
// One report per run; the socket goes after it, or when the run closed it without one.
gboolean IdleWatcher::OnRunReport(gint fd, GIOCondition, gpointer self) {
  auto& watcher = *static_cast<IdleWatcher*>(self);
  char report[32] = {};
  const ssize_t got = recv(fd, report, sizeof report - 1, 0);
  if (got > 0 &&
      std::string(report, static_cast<std::size_t>(got)) == std::string(kLockReportEnded) + "\n") {
    const std::string answer =
        std::string(watcher.sources_.lockSession() ? kLockReportLocked : kLockReportUnlocked) +
        "\n";
    send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
  }
  // The return value removes this source, so CloseLockSocket must not remove it too.
  watcher.lockWatch_ = 0;
  watcher.CloseLockSocket();
  return G_SOURCE_REMOVE;
}

void IdleWatcher::CloseLockSocket() {
  if (lockWatch_ != 0) {
    g_source_remove(lockWatch_);
    lockWatch_ = 0;
  }
  if (lockSocket_ >= 0) {
    close(lockSocket_);
    lockSocket_ = -1;
  }
}

void IdleWatcher::OnRunEnded(GPid pid, gint, gpointer self) {
  auto& watcher = *static_cast<IdleWatcher*>(self);
  g_spawn_close_pid(pid);
  // A run that ended without a report may leave its socket and watch, which the next SpawnRun
  // would overwrite.
  watcher.CloseLockSocket();
  watcher.run_.reset();
  if (watcher.stopping_) {
    g_main_loop_quit(watcher.loop_);
    return;
  }
  watcher.policy_.RunEnded(MonotonicMs());
  watcher.Decide();
}

}  // namespace platform::session
