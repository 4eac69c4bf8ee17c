#include "platform/session/watcher/idle_watcher.h"

#include <signal.h>

#include <algorithm>
#include <limits>

#include "platform/session/watcher/end_signals.h"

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
  Decide();
  g_main_loop_run(loop_);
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
  EndWithRun(pid);
  g_child_watch_add(pid, OnRunEnded, this);
}

void IdleWatcher::OnRunEnded(GPid pid, gint, gpointer self) {
  auto& watcher = *static_cast<IdleWatcher*>(self);
  RunEnded();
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
