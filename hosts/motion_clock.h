#pragma once
// The scene's time in a full-screen run: 60 steps of motion for every second of the run, whatever
// the display's rate, with each frame showing the scene at the moment it is presented. A frame
// advances it by exactly the frame's length while the frames keep their cadence, so motion stays
// even (ms clock readings would jitter it); once the clock shows the cadence slipped or ran
// ahead by more than a frame and a half (missed refreshes, a busy machine, a display slower than
// it says), it moves by whole frames back in line with the clock, so it never drifts from it. A
// pause of over a second is not made up.
#include <cstdint>

#include "hosts/present_pacer.h"

namespace glimmerfall {

class MotionClock {
 public:
  // The steps the frame drawn at nowMs advances, for a frame as long as the plan's.
  float StepsForFrame(uint32_t nowMs, const PacingPlan& frame);

 private:
  int framesSeen_ = 0;
  uint32_t originMs_ = 0;
  // When the frame drawn now was expected, in ms after originMs_.
  double expectedMs_ = 0.0;
};

}  // namespace glimmerfall
