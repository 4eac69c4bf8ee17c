#pragma once
// Starting and ending the idle watcher, a program of its own (glimmerfall-watcher) so that the
// saver's other modes never map GIO. One watcher runs per user session: it holds a lock in the
// runtime folder with its process id written in it.
#include <string>

namespace platform::session {

// $XDG_RUNTIME_DIR/glimmerfall-watcher.lock, else the per-user name in /tmp.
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

// "WATCHER MINUTES PROGRAM --lock": the session is locked when input ends a run it started.
inline constexpr const char* kLockOption = "--lock";
// Such a run gets one end of a socket, its number in this variable. The run says "ended" when
// input ends it; the watcher answers "locked" once the session reports it, else "unlocked".
inline constexpr const char* kLockSocketVariable = "GLIMMERFALL_LOCK_SOCKET";
inline constexpr const char* kLockReportEnded = "ended";
inline constexpr const char* kLockReportLocked = "locked";
inline constexpr const char* kLockReportUnlocked = "unlocked";
// How long the run keeps the screen covered at most, waiting for the session to lock.
inline constexpr unsigned kLockHoldMs = 2000;

// Replaces this process by the watcher with the delay in minutes (text already checked), locking
// the session on wake when lock is set. Returns only when the watcher program could not be
// started.
void ExecIdleWatcher(const std::string& minutes, bool lock = false);

// Starts a watcher that outlives this process: its own session, no terminal. False when it could
// not be started.
bool StartIdleWatcherDetached(const std::string& minutes, bool lock = false);

// Ends the running watcher (SIGTERM) and waits a few seconds for its lock to come free. True when
// no watcher holds the lock any more.
bool StopIdleWatcher();

}  // namespace platform::session
