#include "platform/x11/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::x11 {

namespace {

constexpr uint32_t kRepeatMs = 100;
// SIGHUP too: a closing terminal or session must end a run as cleanly as SIGTERM does.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, for the handler; -1 while no object is alive.
std::atomic<int> handlerFd{-1};

// Only async-signal-safe calls: one write, errno kept for the interrupted code.
void OnTerminationSignal(int) {
  const int savedErrno = errno;
  const int fd = handlerFd.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
    return;
  }
  readFd_ = ends[0];
  handlerFd = ends[1];
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) {
    struct sigaction inherited {};
    sigaction(signal, nullptr, &inherited);
    // A starter that made SIGHUP ignored (nohup) wants the program to outlive the terminal.
    if (signal == SIGHUP && inherited.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal, &action, nullptr);
  }
}

TerminationSignals::~TerminationSignals() {
  if (readFd_ < 0) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (const int signal : kSignals) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler == OnTerminationSignal) {
      sigaction(signal, &action, nullptr);
    }
  }
  close(handlerFd.exchange(-1));
  close(readFd_);
}

bool TerminationSignals::TakeDue(uint32_t nowMs) {
  bool arrived = false;
  char bytes[16];
  while (readFd_ >= 0 && read(readFd_, bytes, sizeof bytes) > 0) {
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

}  // namespace platform::x11
