#include "hosts/present_pacer.h"

#include <cstdlib>

#include "platform/timer/periodic_timer.h"

namespace glimmerfall {

namespace {
constexpr int32_t kLowestRequestedRate = 60;
constexpr int32_t kLowestClockRate = 24;
constexpr uint32_t kTimingWindowMs = 1000;
constexpr int kMatchesNeeded = 3;
constexpr int32_t kToleranceMs = 1;
}  // namespace

PacingPlan PacingForReportedRate(int32_t reportedHz) {
  if (reportedHz >= kLowestRequestedRate) {
    return {reportedHz, true};
  }
  return {reportedHz >= kLowestClockRate ? reportedHz : kLowestRequestedRate, false};
}

PresentPacer::PresentPacer(platform::MillisecondClock& clock, platform::FullScreenDisplay& display,
                           PacingPlan plan)
    : clock_(clock),
      display_(display),
      rateHz_(plan.rateHz > 0 ? plan.rateHz : kLowestRequestedRate),
      mode_(plan.tryVerticalBlank && display.CanWaitForVerticalBlank() ? Mode::kTiming
                                                                       : Mode::kClock) {
  if (mode_ == Mode::kClock) {
    SwitchToClock(clock_.Milliseconds());
  }
}

void PresentPacer::Present() {
  switch (mode_) {
    case Mode::kTiming:
      PresentTimed();
      break;
    case Mode::kVerticalBlank:
      display_.Present(true);
      break;
    case Mode::kClock:
      PresentOnDeadline();
      break;
  }
}

// The second of timing starts with the first present, so that loading the images after the display
// opened does not use it up.
void PresentPacer::PresentTimed() {
  const uint32_t startMs = clock_.Milliseconds();
  if (!timingStarted_) {
    timingStarted_ = true;
    timingStartMs_ = startMs;
  } else if (startMs - timingStartMs_ >= kTimingWindowMs) {
    SwitchToClock(startMs);
    PresentOnDeadline();
    return;
  }
  display_.Present(true);
  const int32_t tookMs = static_cast<int32_t>(clock_.Milliseconds() - startMs);
  const int32_t periodMs = 1000 / rateHz_;
  matchingPresents_ = std::abs(tookMs - periodMs) <= kToleranceMs ? matchingPresents_ + 1 : 0;
  if (matchingPresents_ == kMatchesNeeded) {
    mode_ = Mode::kVerticalBlank;
  }
}

void PresentPacer::SwitchToClock(uint32_t nowMs) {
  mode_ = Mode::kClock;
  deadlineMs_ = nowMs;
}

// 1000 / rate whole ms, plus one whenever the remainders add up to a whole rate: exactly `rate`
// periods make a second.
uint32_t PresentPacer::NextPeriodMs() {
  uint32_t periodMs = static_cast<uint32_t>(1000 / rateHz_);
  remainderSum_ += 1000 % rateHz_;
  if (remainderSum_ >= rateHz_) {
    remainderSum_ -= rateHz_;
    ++periodMs;
  }
  return periodMs;
}

void PresentPacer::PresentOnDeadline() {
  const uint32_t deadlineMs = deadlineMs_ + NextPeriodMs();
  const uint32_t nowMs = clock_.Milliseconds();
  if (platform::DeadlineReached(nowMs, deadlineMs) && nowMs != deadlineMs) {
    // Late: the next deadline counts from now rather than racing to catch up.
    deadlineMs_ = nowMs;
  } else {
    clock_.SleepUntil(deadlineMs);
    deadlineMs_ = deadlineMs;
  }
  display_.Present(false);
}

}  // namespace glimmerfall
