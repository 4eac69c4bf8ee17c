#include "platform/x11/termination_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform::x11 {

namespace {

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

bool TerminationSignals::Take() {
  bool taken = false;
  signalfd_siginfo info;
  while (fd_ >= 0 && read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    taken = true;
  }
  return taken;
}

void UnblockTerminationSignals() {
  const sigset_t set = TerminationSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace platform::x11
