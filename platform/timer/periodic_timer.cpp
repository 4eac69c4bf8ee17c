/*
 * Keeps deadlines on a wrapping millisecond counter and posts ticks when they pass. TimerSet gives
 * the wait its end through NextDeadline, then FireDue lets each timer catch up and queue one
 * event.
 */
#include "platform/timer/periodic_timer.h"

#include <algorithm>

namespace platform {

PeriodicTimer::PeriodicTimer(int ticksPerSecond, uint32_t nowMs)
    : periodMs_(static_cast<uint32_t>(std::max(1, 1000 / std::max(1, ticksPerSecond)))),
      nextDeadline_(nowMs + periodMs_) {}

uint32_t PeriodicTimer::Fire(uint32_t nowMs, EventQueue& queue) {
  if (!DeadlineReached(nowMs, nextDeadline_)) {
    return 0;
  }
  // With a period of 16, a deadline of 100 and now at 135, 35 / 16 + 1 gives 3 ticks, and the next
  // deadline becomes 148.
  const uint32_t passed = (nowMs - nextDeadline_) / periodMs_ + 1;
  ticks_ = static_cast<int32_t>(static_cast<uint32_t>(ticks_) + passed);
  nextDeadline_ += passed * periodMs_;
  TEvent tick;
  tick.id = event_id::kTimerTick;
  tick.source = this;
  tick.data = ticks_;
  queue.Post(tick);
  return passed;
}

void TimerSet::Remove(const PeriodicTimer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

uint32_t TimerSet::NextDeadline(uint32_t nowMs) const {
  // Waits are compared, not deadlines, because a deadline past the wrap is numerically small; an
  // overdue one counts as 0.
  uint32_t earliestWait = UINT32_MAX;
  for (const PeriodicTimer* timer : timers_) {
    const uint32_t deadline = timer->NextDeadline();
    const uint32_t wait = DeadlineReached(nowMs, deadline) ? 0 : deadline - nowMs;
    earliestWait = std::min(earliestWait, wait);
  }
  return nowMs + earliestWait;
}

void TimerSet::FireDue(uint32_t nowMs, EventQueue& queue) {
  for (PeriodicTimer* timer : timers_) {
    timer->Fire(nowMs, queue);
  }
}

}  // namespace platform
