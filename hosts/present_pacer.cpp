#include "hosts/present_pacer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/timer/periodic_timer.h"

namespace glimmerfall {

namespace {
constexpr int32_t kLowestRequestedRate = 60;
constexpr int32_t kLowestClockRate = 24;
// Frames a second that motion needs: a faster display shows each frame for several refreshes.
constexpr int32_t kFramesNeeded = 60;
constexpr uint32_t kTimingWindowMs = 1000;
constexpr int kMatchesNeeded = 3;
constexpr int32_t kToleranceMs = 1;
}  // namespace

PacingPlan PacingForReportedRate(int32_t reportedHz) {
  if (reportedHz >= kLowestRequestedRate) {
    return {reportedHz, true, reportedHz / kFramesNeeded};
  }
  return {reportedHz >= kLowestClockRate ? reportedHz : kLowestRequestedRate, false, 1};
}

double FrameMilliseconds(const PacingPlan& plan) {
  return 1000.0 * plan.refreshesPerFrame / plan.rateHz;
}

double FrameSteps(const PacingPlan& plan) {
  return static_cast<double>(kFramesNeeded) * plan.refreshesPerFrame / plan.rateHz;
}

PresentPacer::PresentPacer(platform::MillisecondClock& clock, platform::FullScreenDisplay& display,
                           PacingPlan plan)
    : clock_(clock), display_(display) {
  Follow(plan);
}

void PresentPacer::Follow(PacingPlan plan) {
  plan_ = plan;
  plan_.rateHz = plan.rateHz > 0 ? plan.rateHz : kLowestRequestedRate;
  plan_.refreshesPerFrame = std::max(plan.refreshesPerFrame, 1);
  timingStarted_ = false;
  matchingPresents_ = 0;
  remainderSum_ = 0;
  if (plan_.tryVerticalBlank && display_.CanWaitForVerticalBlank()) {
    mode_ = Mode::kTiming;
  } else {
    SwitchToClock(clock_.Milliseconds());
  }
}

void PresentPacer::Present() {
  switch (mode_) {
    case Mode::kTiming:
      PresentTimed();
      break;
    case Mode::kVerticalBlank:
      display_.Present(plan_.refreshesPerFrame);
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
  display_.Present(plan_.refreshesPerFrame);
  const int32_t tookMs = static_cast<int32_t>(clock_.Milliseconds() - startMs);
  const auto frameMs = static_cast<int32_t>(FrameMilliseconds(plan_));
  matchingPresents_ = std::abs(tookMs - frameMs) <= kToleranceMs ? matchingPresents_ + 1 : 0;
  if (matchingPresents_ == kMatchesNeeded) {
    mode_ = Mode::kVerticalBlank;
  }
}

void PresentPacer::SwitchToClock(uint32_t nowMs) {
  mode_ = Mode::kClock;
  deadlineMs_ = nowMs;
}

// A frame's whole ms, plus one whenever the remainders add up to a whole rate: exactly rateHz
// frames make refreshesPerFrame seconds.
uint32_t PresentPacer::NextPeriodMs() {
  const int32_t frameThousandths = 1000 * plan_.refreshesPerFrame;
  uint32_t periodMs = static_cast<uint32_t>(frameThousandths / plan_.rateHz);
  remainderSum_ += frameThousandths % plan_.rateHz;
  if (remainderSum_ >= plan_.rateHz) {
    remainderSum_ -= plan_.rateHz;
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
  display_.Present(0);
}

}  // namespace glimmerfall
