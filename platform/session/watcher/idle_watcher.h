#pragma once
// The watcher's loop: waits as the idle policy says, starts the full-screen run as a child
// process of the program, and watches again once the run has ended. The session going away ends
// it (after ending a run it started); the end signals do too, through their own handler.
#include <glib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/idle/idle_policy.h"

namespace platform::session {

// The clock the watcher decides on, in milliseconds.
uint64_t MonotonicMs();

struct IdleSources {
  // The session's time without input.
  std::function<uint64_t()> idleMs;
  // Something keeps the run off now (an inhibitor, the lock screen).
  std::function<bool()> blocked;
};

class IdleWatcher {
 public:
  IdleWatcher(uint64_t delayMs, std::string program, IdleSources sources);
  ~IdleWatcher();
  IdleWatcher(const IdleWatcher&) = delete;
  IdleWatcher& operator=(const IdleWatcher&) = delete;

  // Runs until told to stop; the exit status (0).
  int Run();
  // Ends a running run, then the loop.
  void Stop();
  // The idle time changed other than by time passing (a source that tells its changes): decides
  // now instead of at the end of the current wait.
  void Reconsider();

 private:
  static gboolean OnTimeout(gpointer self);
  static void OnRunEnded(GPid pid, gint status, gpointer self);
  void Decide();
  void StartRun();

  GMainLoop* loop_;
  IdlePolicy policy_;
  std::string program_;
  IdleSources sources_;
  guint timeout_ = 0;
  std::optional<GPid> run_;
  bool stopping_ = false;
};

}  // namespace platform::session
