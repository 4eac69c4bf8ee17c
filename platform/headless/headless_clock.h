#pragma once
// The headless backend's virtual millisecond counter: it moves only when the program sleeps or
// waits, so a test decides exactly when everything happens.
#include <cstdint>

#include "platform/timer/periodic_timer.h"

namespace platform {

class HeadlessClock {
 public:
  explicit HeadlessClock(uint32_t startMs) : nowMs_(startMs) {}

  uint32_t Now() const { return nowMs_; }
  // Moves the clock forward to deadlineMs; a deadline already passed leaves it where it is.
  void AdvanceTo(uint32_t deadlineMs) {
    if (!DeadlineReached(nowMs_, deadlineMs)) {
      nowMs_ = deadlineMs;
    }
  }

 private:
  uint32_t nowMs_;
};

}  // namespace platform
