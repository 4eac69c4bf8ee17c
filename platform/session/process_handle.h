#pragma once
// A process held by a handle (a Linux pidfd) rather than by its id: the handle keeps naming that
// one process after it ends, so a signal sent through it never reaches another process that got
// the same id. Every call is async-signal-safe.

namespace platform::session {

// A handle on the process with that id; -1 when there is none.
int OpenProcessHandle(int pid);
// Sends the signal to the process; false when it has ended or the handle is none.
bool SignalProcess(int handle, int signal);
// Whether the process has ended (or the handle is none), waiting up to timeoutMs (0: at once).
bool WaitForProcessEnd(int handle, int timeoutMs);

}  // namespace platform::session
