#pragma once
// SIGTERM, SIGINT and SIGHUP as something the message wait reads: a handler writes a byte into a
// pipe, so they are handled on the program's thread like any other message. The signals are never
// blocked, so every process the program or its toolkit starts (a browser, GTK's accessibility bus)
// gets them as usual. A SIGHUP ignored by the starter (nohup) stays ignored.
#include <cstdint>
#include <optional>

namespace platform::x11 {

class TerminationSignals {
 public:
  // Installs the handler for the process; the one object of a process.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  int FileDescriptor() const { return readFd_; }
  // Whether to raise application terminate now: when a signal has come since the last call, and
  // again every 100 ms after that, so that a mode which drops the events pending at its start (the
  // full-screen run) still ends. Never blocks.
  bool TakeDue(uint32_t nowMs);
  // How long until the next repeat is due; none while no signal has come.
  std::optional<uint32_t> TimeToRepeat(uint32_t nowMs) const;

 private:
  int readFd_ = -1;
  std::optional<uint32_t> lastRaisedMs_;
};

}  // namespace platform::x11
