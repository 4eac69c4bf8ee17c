#pragma once
// Paces the presents of a full-screen run to the display's refresh rate. A frame stays on screen
// for a whole number of refreshes: one up to 119 Hz, and on faster displays as many as still give
// 60 frames a second or more (two at 144 Hz, four at 240 Hz), as more frames than that cost power
// and show nothing the eye needs. For up to one second every present waits for the vertical blanks
// and is timed; three in a row that each take the frame's length (whole ms, within 1 ms) prove
// that the waits work, and every later present waits for the vertical blanks. Otherwise later
// presents wait for clock deadlines that keep the same frame rate; a late frame does not catch up.
#include <cstdint>

#include "platform/timer/millisecond_clock.h"
#include "platform/window_system.h"

namespace glimmerfall {

struct PacingPlan {
  int32_t rateHz = 60;
  // False: straight to the clock deadlines.
  bool tryVerticalBlank = true;
  // Refreshes at rateHz that each frame stays on screen.
  int32_t refreshesPerFrame = 1;
};

// The plan for the refresh rate a desktop reports. A rate below 60 is not requested from the
// display (0 and 1 mean the hardware's default; 59.94 Hz panels report 59) and would leave the run
// unpaced, burning a core: such displays are paced by the clock instead, at the reported rate when
// it is at least 24, else at 60.
PacingPlan PacingForReportedRate(int32_t reportedHz);

// How long a frame of the plan stays on screen, in ms and in steps of motion (60 a second: one
// for one refresh at 60 Hz).
double FrameMilliseconds(const PacingPlan& plan);
double FrameSteps(const PacingPlan& plan);

class PresentPacer {
 public:
  PresentPacer(platform::MillisecondClock& clock, platform::FullScreenDisplay& display,
               PacingPlan plan);

  // Waits as the pacing says, then presents the finished frame.
  void Present();
  // The display changed its rate: paced anew from the next present, the second of timing included.
  void Follow(PacingPlan plan);

  // How long each frame stays on screen: refreshesPerFrame refreshes at rateHz.
  const PacingPlan& Plan() const { return plan_; }

 private:
  enum class Mode { kTiming, kVerticalBlank, kClock };

  void PresentTimed();
  void PresentOnDeadline();
  void SwitchToClock(uint32_t nowMs);
  uint32_t NextPeriodMs();

  platform::MillisecondClock& clock_;
  platform::FullScreenDisplay& display_;
  PacingPlan plan_;
  Mode mode_ = Mode::kTiming;
  bool timingStarted_ = false;
  uint32_t timingStartMs_ = 0;
  int matchingPresents_ = 0;
  uint32_t deadlineMs_ = 0;
  int32_t remainderSum_ = 0;
};

}  // namespace glimmerfall
