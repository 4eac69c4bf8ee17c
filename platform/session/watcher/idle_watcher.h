#pragma once
// The watcher's loop: waits as the idle policy says, starts the full-screen run as a child
// process of the program, and watches again once the run has ended. SIGTERM and SIGINT end it
// (after ending a run it started), and so does the session going away.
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
  // Locks the session when input ends a run, and returns once it reports locked or no sooner
  // will; true when it is locked. Unset: runs end without a lock.
  std::function<bool()> lockSession;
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
  static gboolean OnTerminationSignal(gpointer self);
  static void OnRunEnded(GPid pid, gint status, gpointer self);
  static gboolean OnRunReport(gint fd, GIOCondition condition, gpointer self);
  void Decide();
  void StartRun();
  // Spawns "PROGRAM /s", with the socket's other end when the session locks on wake.
  bool SpawnRun(GPid& pid);
  void CloseLockSocket();

  GMainLoop* loop_;
  IdlePolicy policy_;
  std::string program_;
  IdleSources sources_;
  guint timeout_ = 0;
  std::optional<GPid> run_;
  // The watcher's end of the running run's socket, and its watch; -1 and 0 when none.
  int lockSocket_ = -1;
  guint lockWatch_ = 0;
  bool stopping_ = false;
};

}  // namespace platform::session
