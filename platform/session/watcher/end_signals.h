#pragma once
// SIGTERM, SIGINT and SIGHUP end the watcher and the run it started at once, whatever its main
// loop is doing: a slow or hostile program on the bus can hold that loop in a call for seconds.
// The handler itself ends the run (through a process handle, so never another process that got
// its id), waits a few seconds at most for it to go, and exits with status 0.

namespace platform::session {

// Installs the handler for the process.
void EndOnSignals();
// The run that a signal ends with the watcher, from its start...
void EndWithRun(int pid);
// ... until it has ended.
void RunEnded();

}  // namespace platform::session
