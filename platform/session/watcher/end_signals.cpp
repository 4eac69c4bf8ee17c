#include "platform/session/watcher/end_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/session/process_handle.h"

namespace platform::session {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The run ends on SIGTERM within a frame or two; a run that hangs does not keep the watcher.
constexpr int kRunEndWaitMs = 5000;

// The run's process handle; -1 while none runs.
std::atomic<int> runHandle{-1};

// Only async-signal-safe calls.
void OnEndSignal(int) {
  const int run = runHandle.load();
  if (SignalProcess(run, SIGTERM)) {
    WaitForProcessEnd(run, kRunEndWaitMs);
  }
  _exit(0);
}

}  // namespace

void EndOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) {
    sigaddset(&action.sa_mask, signal);
  }
  for (const int signal : kSignals) {
    sigaction(signal, &action, nullptr);
  }
}

void EndWithRun(int pid) {
  runHandle = OpenProcessHandle(pid);
}

void RunEnded() {
  const int run = runHandle.exchange(-1);
  if (run >= 0) {
    close(run);
  }
}

}  // namespace platform::session
