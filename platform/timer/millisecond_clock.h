#pragma once
// The system millisecond counter, and sleeping on it: all that present pacing needs of a system.
#include <cstdint>

namespace platform {

class MillisecondClock {
 public:
  virtual ~MillisecondClock() = default;
  // Milliseconds since some fixed point, wrapping at 32 bits (the system millisecond counter).
  virtual uint32_t Milliseconds() = 0;
  // Sleeps until the millisecond counter reaches deadlineMs (messages wait meanwhile).
  virtual void SleepUntil(uint32_t deadlineMs) = 0;
};

}  // namespace platform
