#pragma once
// The full-screen run's side of locking on wake. A watcher started with -lock passes the run one
// end of a socket (its number in GLIMMERFALL_LOCK_SOCKET). When input ends the run, the run gives
// its input up, says "ended" there and keeps the screen covered until the watcher answers (the
// session is locked, or nothing locks it) or two seconds have passed, so that the desktop is never
// shown unlocked in between.
#include <cstdint>
#include <memory>

#include "platform/session/watcher_control.h"

namespace platform {

class LockHandover {
 public:
  // The socket the watcher passed, taken out of the environment so that nothing the run starts
  // (a browser) inherits it; none when the run was not started to lock. The wait also ends as
  // soon as interrupt (a termination signal's pipe; -1: none) is readable.
  static std::unique_ptr<LockHandover> FromEnvironment(int interrupt = -1);
  explicit LockHandover(int socket, int interrupt = -1) : socket_(socket), interrupt_(interrupt) {}
  ~LockHandover();
  LockHandover(const LockHandover&) = delete;
  LockHandover& operator=(const LockHandover&) = delete;

  // Tells the watcher the run ends and returns once it has answered or gone, or after holdMs, or
  // at an interrupt.
  // True when it answered that the session is locked.
  bool AwaitLock(uint32_t holdMs = session::kLockHoldMs);

 private:
  int socket_;
  int interrupt_;
};

}  // namespace platform
