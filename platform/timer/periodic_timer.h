#pragma once
// The periodic timer: ticks at absolute deadlines (start + n·period) so that it never drifts,
// counted on the program's thread. A backend's tick thread only wakes the message wait; firing
// happens here.
#include <cstdint>
#include <vector>

#include "platform/events/event_queue.h"

namespace platform {

class PeriodicTimer : public EventSource {
 public:
  // The period is 1000 / ticksPerSecond in whole milliseconds, as a multimedia timer would run.
  PeriodicTimer(int ticksPerSecond, uint32_t nowMs);

  uint32_t PeriodMs() const { return periodMs_; }
  uint32_t NextDeadline() const { return nextDeadline_; }
  int32_t Ticks() const { return ticks_; }

  // Counts every deadline that has passed by nowMs and posts one tick event carrying the running
  // count (missed ticks would merge into it in the queue anyway). Returns how many ticks passed.
  uint32_t Fire(uint32_t nowMs, EventQueue& queue);

 private:
  uint32_t periodMs_;
  uint32_t nextDeadline_;
  int32_t ticks_ = 0;
};

// All running timers of the process, for the backend's message wait.
class TimerSet {
 public:
  void Add(PeriodicTimer* timer) { timers_.push_back(timer); }
  void Remove(const PeriodicTimer* timer);
  bool Empty() const { return timers_.empty(); }
  // The earliest deadline of any timer; only meaningful when not Empty().
  uint32_t NextDeadline(uint32_t nowMs) const;
  // Fires every timer whose deadline has passed.
  void FireDue(uint32_t nowMs, EventQueue& queue);

 private:
  std::vector<PeriodicTimer*> timers_;
};

// A timer that runs in a timer set for as long as it exists: a mode's timer stops with the mode.
class RunningTimer : public PeriodicTimer {
 public:
  RunningTimer(TimerSet& timers, int ticksPerSecond, uint32_t nowMs)
      : PeriodicTimer(ticksPerSecond, nowMs), timers_(timers) {
    timers_.Add(this);
  }
  ~RunningTimer() override { timers_.Remove(this); }
  RunningTimer(const RunningTimer&) = delete;
  RunningTimer& operator=(const RunningTimer&) = delete;

 private:
  TimerSet& timers_;
};

// Whether deadline has been reached at now on a wrapping 32-bit millisecond counter.
inline bool DeadlineReached(uint32_t nowMs, uint32_t deadline) {
  return static_cast<int32_t>(nowMs - deadline) >= 0;
}

}  // namespace platform
