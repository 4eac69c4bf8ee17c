/*
 * Blocks SIGTERM and SIGINT so that they queue up on a descriptor, which TakeDue empties. The
 * first arrival starts a repeat timer that is not stopped again.
 */
#include "platform/x11/termination_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform::x11 {

namespace {

constexpr uint32_t kRepeatMs = 100;

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

TerminationSignals::~TerminationSignals() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool TerminationSignals::TakeDue(uint32_t nowMs) {
  bool arrived = false;
  signalfd_siginfo info;
  // Reads until the descriptor is empty, so several waiting signals count as one arrival.
  while (fd_ >= 0 && read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    arrived = true;
  }
  if (arrived || (lastRaisedMs_ && TimeToRepeat(nowMs) == 0u)) {
    lastRaisedMs_ = nowMs;
    return true;
  }
  return false;
}

std::optional<uint32_t> TerminationSignals::TimeToRepeat(uint32_t nowMs) const {
  if (!lastRaisedMs_) {
    return std::nullopt;
  }
  // Unsigned subtraction survives the clock's wrap: from 4294967290 to 50 is 56 ms, which leaves
  // 44.
  const uint32_t elapsed = nowMs - *lastRaisedMs_;
  return elapsed >= kRepeatMs ? 0 : kRepeatMs - elapsed;
}

void UnblockTerminationSignals() {
  const sigset_t set = TerminationSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace platform::x11
