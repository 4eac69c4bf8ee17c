#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Fixture {
  explicit Fixture(HeadlessBackend::Config config = {}) : backend(config) {
    backend.Attach(queue, timers);
  }
  EventQueue queue;
  TimerSet timers;
  HeadlessBackend backend;
};

TEST(HeadlessBackend, DeliversScriptedInputWhenTheVirtualClockReachesIt) {
  Fixture f;
  const uint32_t start = f.backend.Milliseconds();
  TEvent key;
  key.id = event_id::kKeyDown;
  f.backend.ScriptEvent(start + 50, key);
  EXPECT_EQ(f.queue.Poll(f.backend), event_id::kNone) << "not due yet";
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kKeyDown);
  EXPECT_EQ(f.backend.Milliseconds(), start + 50) << "waiting sleeps on the virtual clock";
}

TEST(HeadlessBackend, WaitingWakesForTimerTicksBeforeLaterInput) {
  Fixture f;
  const uint32_t start = f.backend.Milliseconds();
  PeriodicTimer timer(100, start);
  f.timers.Add(&timer);
  TEvent close;
  close.id = event_id::kWindowClose;
  f.backend.ScriptEvent(start + 25, close);
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kTimerTick);
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kTimerTick);
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kWindowClose);
  EXPECT_EQ(f.backend.Milliseconds(), start + 25);
}

TEST(HeadlessBackend, WaitingWithNothingToComeEndsInsteadOfHanging) {
  Fixture f;
  EXPECT_THROW(f.queue.Wait(f.backend), HeadlessIdle);
}

TEST(HeadlessBackend, RecordsTheRunningStateAndReportsThePreviousOne) {
  HeadlessBackend::Config config;
  config.screenSaverRunning = 1;
  Fixture f(config);
  int32_t previous = 0;
  f.backend.SetScreenSaverRunning(1, &previous);
  EXPECT_EQ(previous, 1);
  f.backend.SetScreenSaverRunning(0, &previous);
  EXPECT_EQ(f.backend.ScreenSaverStateRequests(), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(f.backend.ScreenSaverRunning(), 0);
}

TEST(HeadlessBackend, PresentingCopiesOnlyTheDamagedRectanglesToTheScreen) {
  Fixture f;
  std::vector<uint32_t> frame(4 * 3, 1u);
  f.backend.PresentFrame(frame.data(), 4, 3, {});
  EXPECT_EQ(f.backend.Screen(), frame) << "a new screen size takes the whole frame";

  std::fill(frame.begin(), frame.end(), 2u);
  f.backend.PresentFrame(frame.data(), 4, 3, {{1, 1, 2, 1}, {3, 2, 5, 5}});
  EXPECT_EQ(f.backend.Screen(), (std::vector<uint32_t>{1, 1, 1, 1,  //
                                                       1, 2, 2, 1,  //
                                                       1, 1, 1, 2}))
      << "rectangles are clipped to the screen";
}

}  // namespace
}  // namespace platform
