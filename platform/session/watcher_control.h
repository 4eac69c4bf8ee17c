#pragma once
// Starting and ending the idle watcher, a program of its own (glimmerfall-watcher) so that the
// saver's other modes never map GIO. One watcher runs per user session: it holds a lock in the
// runtime folder with its process id written in it.
#include <string>
#include <vector>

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

// Starts a watcher that outlives this process: command (the program and its -idle options, as a
// login would start it) in a session of its own, without a terminal. Returns once the watcher
// holds its lock, that is once it watches: empty then, else why it does not run (at once when
// there is no folder for the lock).
std::string StartIdleWatcherDetached(const std::vector<std::string>& command);

// Ends the running watcher (SIGTERM) and waits a few seconds for its lock to come free. True when
// no watcher holds the lock any more. The process the lock names is signalled only when it is this
// user's idle watcher; otherwise it is named on stderr and left alone (false).
bool StopIdleWatcher();

}  // namespace platform::session
