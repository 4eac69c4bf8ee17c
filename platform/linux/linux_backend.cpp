/*
 * Sleeps and waits are worked out on a millisecond count that wraps at 32 bits; the lock, browser
 * and dialog calls are passed on. LongestWait bounds how long a message wait may block, and
 * DeliverTermination posts a termination that has come due. Both read signals_, and they need
 * timers_ and queue_ to be set.
 */
#include "platform/linux/linux_backend.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/x11/web_browser.h"

namespace platform {

LinuxBackend::LinuxBackend(DialogDisplay dialogDisplay) : dialog_(dialogDisplay) {}

uint32_t LinuxBackend::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

std::string LinuxBackend::ExecutablePath() {
  char path[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the returned length; a failure
  // gives an empty path.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

void LinuxBackend::SetScreenSaverRunning(int32_t running, int32_t* previous) {
  int32_t ignored = 0;
  // Found on first use, so that modes which never set the state make no folder.
  if (!runningLock_) {
    runningLock_.emplace(x11::RunningLockPath());
  }
  runningLock_->Set(running, previous != nullptr ? previous : &ignored);
}

void LinuxBackend::OpenWebAddress(const std::string& address) {
  x11::OpenInBrowser(address);
}

void LinuxBackend::SleepUntil(uint32_t deadlineMs) {
  const uint32_t now = Milliseconds();
  if (DeadlineReached(now, deadlineMs)) {
    return;
  }
  // Unsigned subtraction holds across the wrap: from 4294967290 to a deadline of 10 is 16 ms.
  const uint32_t waitMs = deadlineMs - now;
  timespec pause{static_cast<time_t>(waitMs / 1000), static_cast<long>(waitMs % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

std::unique_ptr<Control> LinuxBackend::CreateControl(ControlKind kind, const std::string& text,
                                                     int32_t x, int32_t y, int32_t width,
                                                     int32_t height, ToolkitWindow& parent) {
  return dialog_.CreateControl(kind, text, x, y, width, height, parent);
}

std::optional<uint32_t> LinuxBackend::LongestWait() {
  const uint32_t now = Milliseconds();
  std::optional<uint32_t> wait = signals_.TimeToRepeat(now);
  if (!timers_->Empty()) {
    const uint32_t deadline = timers_->NextDeadline(now);
    // A deadline already reached must give 0: at 500 with a deadline of 400, the subtraction would
    // wrap to a wait of weeks.
    const uint32_t timerWait = DeadlineReached(now, deadline) ? 0 : deadline - now;
    wait = wait ? std::min(*wait, timerWait) : timerWait;
  }
  // Empty when neither a repeat nor a timer is pending, so nothing here limits the wait.
  return wait;
}

void LinuxBackend::DeliverTermination() {
  if (signals_.TakeDue(Milliseconds())) {
    TEvent terminate;
    terminate.id = event_id::kAppTerminate;
    queue_->Post(terminate);
  }
}

}  // namespace platform
