#include "platform/session/process_handle.h"

#include <errno.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::session {

// Through syscall(): the C library's own declarations of these are not usable from C++ everywhere.
int OpenProcessHandle(int pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0u));
}

bool SignalProcess(int handle, int signal) {
  return handle >= 0 && syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0u) == 0;
}

// The handle becomes readable once its process has ended. A signal handled meanwhile (the run's
// own SIGCHLD) does not cut the wait short.
bool WaitForProcessEnd(int handle, int timeoutMs) {
  if (handle < 0) {
    return true;
  }
  pollfd ended{handle, POLLIN, 0};
  int result = 0;
  do {
    result = poll(&ended, 1, timeoutMs);
  } while (result < 0 && errno == EINTR);
  return result != 0;
}

}  // namespace platform::session
