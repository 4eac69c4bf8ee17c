#pragma once
// Starting and ending the idle watcher, a program of its own (glimmerfall-watcher) so that the
// saver's other modes never map GIO. One watcher runs per user session: it holds a lock in the
// runtime folder with its process id written in it.
#include <string>

namespace platform::session {

// glimmerfall-watcher.lock in the session's folder; empty when there is none.
std::string WatcherLockPath();

// The watcher program: beside this program (a build tree), else among the installed helpers.
std::string WatcherProgram();
// The watcher's second job, for the full-screen run on GNOME's Wayland compositor: "WATCHER
// --user-activity MILLISECONDS" reports Mutter's idle and user-active watches on its stdout.
inline constexpr const char* kUserActivityOption = "--user-activity";
// Its lines: the first once its watch is in place, then one per change.
inline constexpr const char* kReportWatching = "watching";
inline constexpr const char* kReportIdle = "idle";
inline constexpr const char* kReportActive = "active";

// Replaces this process by the watcher with the delay in minutes (text already checked). Returns
// only when the watcher program could not be started.
void ExecIdleWatcher(const std::string& minutes);

// Starts a watcher that outlives this process: its own session, no terminal. False when it could
// not be started.
bool StartIdleWatcherDetached(const std::string& minutes);

// Ends the running watcher (SIGTERM) and waits a few seconds for its lock to come free. True when
// no watcher holds the lock any more. The process the lock names is signalled only when it is this
// user's idle watcher; otherwise it is named on stderr and left alone (false).
bool StopIdleWatcher();

}  // namespace platform::session
