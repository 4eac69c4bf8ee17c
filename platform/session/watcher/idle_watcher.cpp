#include "platform/session/watcher/idle_watcher.h"

#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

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
  if (run_) {
    // The run ends on SIGTERM like under any other starter; the loop ends when it has.
    kill(*run_, SIGTERM);
  } else {
    g_main_loop_quit(loop_);
  }
}

void IdleWatcher::Reconsider() {
  if (timeout_ != 0) {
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
  watcher.timeout_ = 0;
  watcher.Decide();
  return G_SOURCE_REMOVE;
}

void IdleWatcher::Decide() {
  if (run_ || stopping_) {
    return;
  }
  // Once the program is uninstalled there is nothing left to start, and nobody would end us.
  if (access(program_.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    std::fprintf(stderr, "glimmerfall: %s is gone; the idle watcher ends\n", program_.c_str());
    Stop();
    return;
  }
  const uint64_t now = MonotonicMs();
  const IdlePolicy::Step step = policy_.Decide(now, sources_.idleMs(), sources_.blocked);
  if (step.start) {
    StartRun();
    return;
  }
  const uint64_t waitMs = std::min<uint64_t>(step.waitMs, std::numeric_limits<guint>::max());
  timeout_ = g_timeout_add(static_cast<guint>(waitMs), OnTimeout, this);
}

void IdleWatcher::StartRun() {
  gchar* argv[] = {const_cast<gchar*>(program_.c_str()), const_cast<gchar*>("/s"), nullptr};
  GPid pid = 0;
  if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid,
                     nullptr)) {
    policy_.RunEnded(MonotonicMs());
    Decide();
    return;
  }
  run_ = pid;
  g_child_watch_add(pid, OnRunEnded, this);
}

void IdleWatcher::OnRunEnded(GPid pid, gint, gpointer self) {
  auto& watcher = *static_cast<IdleWatcher*>(self);
  g_spawn_close_pid(pid);
  watcher.run_.reset();
  if (watcher.stopping_) {
    g_main_loop_quit(watcher.loop_);
    return;
  }
  watcher.policy_.RunEnded(MonotonicMs());
  watcher.Decide();
}

}  // namespace platform::session
