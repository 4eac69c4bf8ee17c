#pragma once
// SIGTERM and SIGINT as something the message wait reads: the signals are blocked and arrive
// through a signalfd, so they are handled on the program's thread like any other message.
namespace platform::x11 {

class TerminationSignals {
 public:
  // Blocks the signals for this thread and every thread started after it.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  int FileDescriptor() const { return fd_; }
  // Whether a signal came since the last call; never blocks.
  bool Take();

 private:
  int fd_;
};

// Undoes the blocking in a child process before it runs another program.
void UnblockTerminationSignals();

}  // namespace platform::x11
