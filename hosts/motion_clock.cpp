#include "hosts/motion_clock.h"

#include <algorithm>
#include <cmath>

namespace glimmerfall {

namespace {
// How far the cadence may stray from the clock before motion follows the clock.
constexpr double kFramesOfSlack = 1.5;
// A pause longer than this (the machine suspended, the clock set) is not made up: the cadence
// starts afresh, rather than the gifts leaping or one frame stepping them for seconds.
constexpr double kLongestCatchUpMs = 1000.0;
}  // namespace

// The first frame is drawn whenever the run got going; the second is drawn as the first goes on
// screen, so the cadence is measured from there.
float MotionClock::StepsForFrame(uint32_t nowMs, const PacingPlan& frame) {
  const double frameMs = FrameMilliseconds(frame);
  double frames = 1.0;
  if (framesSeen_ < 2) {
    ++framesSeen_;
    originMs_ = nowMs;
    expectedMs_ = 0.0;
  } else {
    const double offMs = static_cast<double>(nowMs - originMs_) - expectedMs_;
    if (std::abs(offMs) > kLongestCatchUpMs) {
      originMs_ = nowMs;
      expectedMs_ = 0.0;
    } else if (std::abs(offMs) > kFramesOfSlack * frameMs) {
      frames = std::max(0.0, frames + std::round(offMs / frameMs));
    }
  }
  expectedMs_ += frames * frameMs;
  return static_cast<float>(frames * FrameSteps(frame));
}

}  // namespace glimmerfall
