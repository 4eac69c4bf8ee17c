#include "hosts/motion_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmerfall {
namespace {

constexpr PacingPlan k144Hz{144, true, 2};

TEST(MotionClock, FramesOnTheirCadenceAdvanceByExactlyTheirLength) {
  MotionClock motion;
  // Draw times of frames that go out every other refresh at 144 Hz, on whole milliseconds.
  for (int frame = 0; frame < 500; ++frame) {
    const auto nowMs = static_cast<uint32_t>(5000 + frame * 2000 / 144);
    ASSERT_FLOAT_EQ(motion.StepsForFrame(nowMs, k144Hz), 60.0f * 2 / 144) << "frame " << frame;
  }
}

// Frames missed under load, and a display that blanks slower than it says: the steps follow the
// clock by whole frames, so after a minute the scene is where the clock says.
TEST(MotionClock, FollowsTheClockByWholeFramesWhenTheCadenceSlips) {
  const struct {
    const char* what;
    double realFrameMs;
    int missedEvery;  // every n-th frame takes two; 0: none
  } cases[] = {
      {"missed frames", 2000.0 / 144, 7},
      {"a display 2 % slower than it says", 2000.0 / 144 * 1.02, 0},
      {"a display 2 % faster than it says", 2000.0 / 144 / 1.02, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MotionClock motion;
    double nowMs = 1000.0;
    double steps = 0.0;
    const double frameSteps = 60.0 * 2 / 144;
    while (nowMs < 61000.0) {
      const float step = motion.StepsForFrame(static_cast<uint32_t>(nowMs), k144Hz);
      const double frames = step / frameSteps;
      ASSERT_NEAR(frames, std::round(frames), 1e-4) << "a whole number of frames";
      steps += step;
      const int frame = static_cast<int>(steps / frameSteps);
      nowMs += c.missedEvery != 0 && frame % c.missedEvery == 0 ? 2 * c.realFrameMs : c.realFrameMs;
    }
    // Each frame shows the moment it goes out: the time the next frame is drawn.
    EXPECT_NEAR(steps, 60.0 * (nowMs - 1000.0) / 1000.0, 2.0 * frameSteps);
  }
}

// Half a second without frames (a busy machine) is made up at once; a longer pause (a suspended
// machine) is not, and the cadence starts afresh from it.
TEST(MotionClock, APauseIsMadeUpWhenShortAndForgottenWhenLong) {
  MotionClock motion;
  constexpr PacingPlan k60Hz{60, true, 1};
  motion.StepsForFrame(0, k60Hz);
  motion.StepsForFrame(17, k60Hz);
  EXPECT_FLOAT_EQ(motion.StepsForFrame(33, k60Hz), 1.0f);
  EXPECT_FLOAT_EQ(motion.StepsForFrame(533, k60Hz), 30.0f);
  EXPECT_FLOAT_EQ(motion.StepsForFrame(550, k60Hz), 1.0f);
  EXPECT_FLOAT_EQ(motion.StepsForFrame(3600550, k60Hz), 1.0f) << "an hour asleep";
  EXPECT_FLOAT_EQ(motion.StepsForFrame(3600567, k60Hz), 1.0f);
  EXPECT_FLOAT_EQ(motion.StepsForFrame(3600583, k60Hz), 1.0f);
}

}  // namespace
}  // namespace glimmerfall
