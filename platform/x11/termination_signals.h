#pragma once
// SIGTERM and SIGINT as something the message wait reads: the signals are blocked and arrive
// through a signalfd, so they are handled on the program's thread like any other message.
#include <cstdint>
#include <optional>

namespace platform::x11 {

class TerminationSignals {
 public:
  // Blocks the signals for this thread and every thread started after it.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  int FileDescriptor() const { return fd_; }
  // Whether to raise application terminate now: when a signal has come since the last call, and
  // again every 100 ms after that, so that a mode which drops the events pending at its start (the
  // full-screen run) still ends. Never blocks.
  bool TakeDue(uint32_t nowMs);
  // How long until the next repeat is due; none while no signal has come.
  std::optional<uint32_t> TimeToRepeat(uint32_t nowMs) const;

 private:
  int fd_;
  std::optional<uint32_t> lastRaisedMs_;
};

// Undoes the blocking in a child process before it runs another program.
void UnblockTerminationSignals();

}  // namespace platform::x11
