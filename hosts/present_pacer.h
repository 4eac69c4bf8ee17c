#pragma once
// Paces the presents of a full-screen run to the display's refresh rate. For up to one second every
// present waits for the vertical blank and is timed; three in a row that each take one refresh
// period (1000 / rate whole ms, within 1 ms) prove that the waits work, and every later present
// waits for the vertical blank. Otherwise later presents wait for clock deadlines that put exactly
// `rate` frames in each second; a late frame does not catch up.
#include <cstdint>

#include "platform/timer/millisecond_clock.h"
#include "platform/window_system.h"

namespace glimmerfall {

struct PacingPlan {
  int32_t rateHz = 60;
  // False: straight to the clock deadlines.
  bool tryVerticalBlank = true;
};

// The plan for the refresh rate a desktop reports. A rate below 60 is not requested from the
// display (0 and 1 mean the hardware's default; 59.94 Hz panels report 59) and would leave the run
// unpaced, burning a core: such displays are paced by the clock instead, at the reported rate when
// it is at least 24, else at 60.
PacingPlan PacingForReportedRate(int32_t reportedHz);

class PresentPacer {
 public:
  PresentPacer(platform::MillisecondClock& clock, platform::FullScreenDisplay& display,
               PacingPlan plan);

  // Waits as the pacing says, then presents the finished frame.
  void Present();

 private:
  enum class Mode { kTiming, kVerticalBlank, kClock };

  void PresentTimed();
  void PresentOnDeadline();
  void SwitchToClock(uint32_t nowMs);
  uint32_t NextPeriodMs();

  platform::MillisecondClock& clock_;
  platform::FullScreenDisplay& display_;
  int32_t rateHz_;
  Mode mode_;
  bool timingStarted_ = false;
  uint32_t timingStartMs_ = 0;
  int matchingPresents_ = 0;
  uint32_t deadlineMs_ = 0;
  int32_t remainderSum_ = 0;
};

}  // namespace glimmerfall
