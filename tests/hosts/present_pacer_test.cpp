#include "hosts/present_pacer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace glimmerfall {
namespace {

using platform::EventQueue;
using platform::FullScreenDisplay;
using platform::HeadlessBackend;
using platform::NextVerticalBlank;
using platform::PresentRecord;
using platform::TimerSet;

// A 4 x 4 full-screen display on the headless backend, whose vertical blanks come at blankHz on the
// virtual clock.
struct PacedDisplay {
  PacedDisplay(int32_t blankHz, bool canWait) : backend(Configured(blankHz, canWait)) {
    backend.Attach(queue, timers);
    display = backend.OpenFullScreen({4, 4, 32, blankHz});
  }
  // Static, because the initializer list calls it to configure the backend before the backend
  // itself exists.
  static HeadlessBackend::Config Configured(int32_t blankHz, bool canWait) {
    HeadlessBackend::Config config;
    config.verticalBlank = {canWait, blankHz};
    return config;
  }
  const std::vector<PresentRecord>& Presents() const {
    return backend.Windows().FullScreens()[0].presents;
  }
  // Milliseconds from startMs to the first present and between the next count - 1.
  std::vector<uint32_t> Intervals(uint32_t startMs, std::size_t count) const {
    std::vector<uint32_t> intervals;
    // Presents is indexed without a check, so at least count frames must have been presented.
    // Moving startMs along turns times into gaps: presents 16, 33 and 50 ms after the start give
    // 16, 17, 17.
    for (std::size_t i = 0; i < count; ++i) {
      intervals.push_back(Presents()[i].atMs - startMs);
      startMs = Presents()[i].atMs;
    }
    return intervals;
  }

  // Members are destroyed in reverse order, so the display goes first, then the backend, and the
  // queue and timers attached to the backend outlive both.
  EventQueue queue;
  TimerSet timers;
  HeadlessBackend backend;
  std::unique_ptr<FullScreenDisplay> display;
};

// Below 60 the clock paces; from 120 up a frame stays for the most whole refreshes that still
// leave 60 frames a second or more.
TEST(PresentPacer, ReportedRatesDecideThePacingAndTheRefreshesPerFrame) {
  const struct {
    int32_t reportedHz;
    int32_t rateHz;
    bool tryVerticalBlank;
    int32_t refreshesPerFrame;
  } cases[] = {{0, 60, false, 1},   {1, 60, false, 1},   {23, 60, false, 1},  {24, 24, false, 1},
               {59, 59, false, 1},  {60, 60, true, 1},   {75, 75, true, 1},   {119, 119, true, 1},
               {120, 120, true, 2}, {144, 144, true, 2}, {165, 165, true, 2}, {240, 240, true, 4},
               {360, 360, true, 6}};
  for (const auto& c : cases) {
    const PacingPlan plan = PacingForReportedRate(c.reportedHz);
    EXPECT_EQ(plan.rateHz, c.rateHz) << c.reportedHz;
    EXPECT_EQ(plan.tryVerticalBlank, c.tryVerticalBlank) << c.reportedHz;
    EXPECT_EQ(plan.refreshesPerFrame, c.refreshesPerFrame) << c.reportedHz;
  }
}

// Once three presents take the frame's length (one refresh at 60 Hz; two at 144 Hz, 13-14 ms),
// every present waits for the blanks: n blanks after the last, framesPerSecond a second.
TEST(PresentPacer, WaitsForEveryNthBlankOnceTheWaitsTakeAFramesLength) {
  const struct {
    int32_t hz;
    PacingPlan plan;
    int frames;
    std::size_t framesPerSecond;
  } cases[] = {{60, {60, true, 1}, 150, 60}, {144, {144, true, 2}, 200, 72}};
  for (const auto& c : cases) {
    PacedDisplay screen(c.hz, true);
    PresentPacer pacer(screen.backend, *screen.display, c.plan);
    for (int frame = 0; frame < c.frames; ++frame) {
      pacer.Present();
    }
    for (const PresentRecord& present : screen.Presents()) {
      ASSERT_TRUE(present.afterVerticalBlank) << c.hz;
    }
    EXPECT_EQ(
        screen.Presents()[2 * c.framesPerSecond].atMs - screen.Presents()[c.framesPerSecond].atMs,
        1000u)
        << c.hz;
  }
}

// The display's side of the rule, as the backends keep it: n blanks after the one the last frame
// went out on; a frame late for that goes out on the next blank, and the count goes on from there.
TEST(PresentPacer, AFrameLateForItsBlankGoesOutOnTheNextOne) {
  PacedDisplay screen(240, true);
  screen.backend.SleepUntil(NextVerticalBlank(screen.backend.Milliseconds(), 240));
  const uint32_t blankMs = screen.backend.Milliseconds();
  screen.display->Present(4);
  EXPECT_EQ(screen.Presents().back().atMs, blankMs + 16) << "four blanks from now";
  screen.display->Present(4);
  EXPECT_EQ(screen.Presents().back().atMs, blankMs + 33);
  // Drawing took 20 ms: the blank four on (at 50 ms) has passed; the next is at 54.
  screen.backend.SleepUntil(blankMs + 53);
  screen.display->Present(4);
  EXPECT_EQ(screen.Presents().back().atMs, blankMs + 54);
  screen.display->Present(4);
  EXPECT_EQ(screen.Presents().back().atMs, blankMs + 71);
}

// Where the blanks cannot be waited for, the clock keeps the same frame rate: 82.5 a second at
// 165 Hz, whose frames last 12 or 13 ms.
TEST(PresentPacer, ClockDeadlinesKeepTheFrameRateOfWholeRefreshes) {
  PacedDisplay screen(165, false);
  PresentPacer pacer(screen.backend, *screen.display, {165, true, 2});
  const uint32_t startMs = screen.backend.Milliseconds();
  for (int frame = 0; frame < 165; ++frame) {
    pacer.Present();
  }
  EXPECT_EQ(screen.Presents()[164].atMs - startMs, 2000u);
  EXPECT_EQ(screen.Intervals(startMs, 4), (std::vector<uint32_t>{12, 12, 12, 12}));
}

// A display that says 75 Hz but blanks at 60: its blanks take 16-17 ms, not 13, so after the second
// of timing the pacer keeps 75 frames a second by the clock.
TEST(PresentPacer, FallsBackToClockDeadlinesAfterOneSecondOfMismatchedBlanks) {
  PacedDisplay screen(60, true);
  PresentPacer pacer(screen.backend, *screen.display, {75, true});
  const uint32_t firstMs = screen.backend.Milliseconds();
  for (int frame = 0; frame < 300; ++frame) {
    pacer.Present();
  }
  std::size_t firstClocked = 0;
  while (screen.Presents()[firstClocked].afterVerticalBlank) {
    ++firstClocked;
  }
  EXPECT_GE(screen.Presents()[firstClocked].atMs - firstMs, 1000u);
  // The second can run out between two blanks, so the last present that waited for one may lie up
  // to a 17 ms gap beyond it.
  EXPECT_LT(screen.Presents()[firstClocked - 1].atMs - firstMs, 1000u + 17u);
  for (std::size_t i = firstClocked; i < screen.Presents().size(); ++i) {
    ASSERT_FALSE(screen.Presents()[i].afterVerticalBlank);
  }
  EXPECT_EQ(screen.Presents()[firstClocked + 75].atMs - screen.Presents()[firstClocked].atMs,
            1000u);
}

// Blanks every 20 ms, on whole milliseconds, under a 75 Hz plan: the waits never match, and the
// present asked for exactly 1000 ms after the first one is the first that the clock paces.
TEST(PresentPacer, TheSecondOfTimingEndsExactlyOneSecondAfterTheFirstPresent) {
  PacedDisplay screen(50, true);
  PresentPacer pacer(screen.backend, *screen.display, {75, true});
  screen.backend.SleepUntil(NextVerticalBlank(screen.backend.Milliseconds(), 50));
  const uint32_t firstMs = screen.backend.Milliseconds();
  for (int frame = 0; frame < 51; ++frame) {
    pacer.Present();
  }
  ASSERT_EQ(screen.Presents()[49].atMs - firstMs, 1000u);
  EXPECT_TRUE(screen.Presents()[49].afterVerticalBlank) << "the last one of the second";
  EXPECT_FALSE(screen.Presents()[50].afterVerticalBlank) << "asked for at 1000 ms";
}

TEST(PresentPacer, ClockDeadlinesPutExactlyTheRateInEachSecond) {
  // The n-th present is due n * 1000 / rateHz ms after the start, rounded down. At 60 Hz that is
  // 16, 33, 50, hence gaps of 16, 17, 17; rounding the total and not each gap keeps the error from
  // adding up.
  const struct {
    int32_t rateHz;
    std::vector<uint32_t> firstIntervals;
  } cases[] = {
      {60, {16, 17, 17, 16, 17, 17}}, {75, {13, 13, 14, 13, 13, 14}},
      {59, {16, 17, 17, 17, 17, 17}}, {24, {41, 42, 42, 41, 42, 42}},
      {50, {20, 20, 20, 20, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rateHz);
    // This display cannot wait for a blank, so the clock paces from the first frame although the
    // plan asks to try the blank.
    PacedDisplay screen(60, false);
    PresentPacer pacer(screen.backend, *screen.display, {c.rateHz, true});
    const uint32_t startMs = screen.backend.Milliseconds();
    for (int frame = 0; frame < 2 * c.rateHz; ++frame) {
      pacer.Present();
    }
    EXPECT_EQ(screen.Intervals(startMs, 6), c.firstIntervals);
    EXPECT_EQ(screen.Presents()[c.rateHz - 1].atMs - startMs, 1000u);
    EXPECT_EQ(screen.Presents()[2 * c.rateHz - 1].atMs - startMs, 2000u);
    EXPECT_FALSE(screen.Presents()[0].afterVerticalBlank);
  }
}

TEST(PresentPacer, ALateFrameDoesNotCatchUp) {
  PacedDisplay screen(60, false);
  PresentPacer pacer(screen.backend, *screen.display, {50, true});
  pacer.Present();
  const uint32_t onTimeMs = screen.Presents().back().atMs;
  // A frame that takes 55 ms: its deadline (20 ms on) has long passed when it is ready.
  screen.backend.SleepUntil(onTimeMs + 55);
  pacer.Present();
  EXPECT_EQ(screen.Presents().back().atMs, onTimeMs + 55) << "presented at once";
  // Keeping to the old 20 ms grid would put this frame at 60 ms, just 5 ms after the late one; the
  // next deadline counts from the late present instead.
  pacer.Present();
  EXPECT_EQ(screen.Presents().back().atMs, onTimeMs + 75) << "a whole period after the late one";
}

TEST(PresentPacer, TheSecondOfTimingStartsAtTheFirstPresent) {
  PacedDisplay screen(60, true);
  // The pacer is built before the long sleep on purpose: if its second of timing began here, it
  // would be over by the first present, and the frames could not be judged by their blanks.
  PresentPacer pacer(screen.backend, *screen.display, {60, true});
  // Loading the pictures took longer than a second after the display opened.
  screen.backend.SleepUntil(screen.backend.Milliseconds() + 1500);
  for (int frame = 0; frame < 4; ++frame) {
    pacer.Present();
  }
  for (const PresentRecord& present : screen.Presents()) {
    EXPECT_TRUE(present.afterVerticalBlank);
  }
}

}  // namespace
}  // namespace glimmerfall
