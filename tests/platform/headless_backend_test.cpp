/*
 * Exercises the headless backend on which other tests rely: a virtual clock, scripted input and
 * window changes, and records of what was shown. Fixture attaches a queue and a timer set, after
 * which the backend acts as the queue's message pump and posts what has come due. Wait moves the
 * clock on to the next scripted event or timer tick, so no real time has to pass. When nothing
 * more can come it throws HeadlessIdle, which ends a test that would otherwise hang.
 */
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/graphics/surface.h"

namespace platform {
namespace {

struct Fixture {
  explicit Fixture(HeadlessBackend::Config config = {}) : backend(config) {
    backend.Attach(queue, timers);
  }
  // Declared before the backend they are attached to, and therefore destroyed after it.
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
  // Polling here leaves the clock where it is, so an event 50 ms ahead stays out of reach until
  // Wait moves time on.
  EXPECT_EQ(f.queue.Poll(f.backend), event_id::kNone) << "not due yet";
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kKeyDown);
  EXPECT_EQ(f.backend.Milliseconds(), start + 50) << "waiting sleeps on the virtual clock";
}

TEST(HeadlessBackend, WaitingWakesForTimerTicksBeforeLaterInput) {
  Fixture f;
  const uint32_t start = f.backend.Milliseconds();
  // Taken as ticks per second, 100 puts them 10 ms apart: at 10 and 20 ms, both ahead of the close
  // event at 25.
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
  // Starts at 1 so that the first call has a previous state to report that no earlier request has
  // set.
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

  // The screen still holds ones, so each 2 found there marks a pixel that this present copied.
  std::fill(frame.begin(), frame.end(), 2u);
  // Given as x, y, width, height. The first covers columns 1 and 2 of row 1; the second starts at
  // the last pixel and reaches far outside, so just that pixel remains.
  f.backend.PresentFrame(frame.data(), 4, 3, {{1, 1, 2, 1}, {3, 2, 5, 5}});
  EXPECT_EQ(f.backend.Screen(), (std::vector<uint32_t>{1, 1, 1, 1,  //
                                                       1, 2, 2, 1,  //
                                                       1, 1, 1, 2}))
      << "rectangles are clipped to the screen";
}

TEST(HeadlessBackend, AScriptedSourceIsLookedUpWhenTheEventIsDueAndRaisesNothingIfAbsent) {
  Fixture f;
  const uint32_t start = f.backend.Milliseconds();
  TEvent click;
  click.id = event_id::kControlAction;
  f.backend.ScriptEvent(start + 10, click, ScriptedSource::ControlWithText("OK"));
  f.backend.ScriptEvent(start + 20, click, ScriptedSource::ControlWithText("OK"));
  f.backend.ScriptEvent(start + 30, click, ScriptedSource::ControlWithText("OK"));
  EXPECT_THROW(f.queue.Wait(f.backend), HeadlessIdle) << "no control is called OK yet";

  Fixture g;
  g.backend.ScriptEvent(start + 10, click, ScriptedSource::ControlWithText("OK"));
  g.backend.ScriptEvent(start + 20, click, ScriptedSource::ControlWithText("OK"));
  const auto window = g.backend.CreateToolkitWindow("w", 0, 0, 10, 10, WindowStyle::kHidden);
  {
    // The control lives to the end of this block. It is there for the click at 10 ms but gone by
    // the one at 20, whose text then matches nothing although the window is still open.
    const auto ok = g.backend.CreateControl(ControlKind::kPushButton, "OK", 0, 0, 5, 5, *window);
    EXPECT_EQ(g.queue.Wait(g.backend), event_id::kControlAction);
    EXPECT_EQ(g.queue.Current().source, ok.get());
  }
  EXPECT_THROW(g.queue.Wait(g.backend), HeadlessIdle) << "the control is gone";
}

TEST(HeadlessBackend, RedrawRequestsMergeIntoOnePaintAfterEveryOtherMessage) {
  Fixture f;
  const auto window = f.backend.CreateToolkitWindow("w", 0, 0, 10, 10, WindowStyle::kHidden);
  const auto canvas = f.backend.CreateCanvas(0, 0, 10, 10, *window, false);
  TEvent key;
  key.id = event_id::kKeyDown;
  // Due at once, like the redraws requested below, so the order in which the two arrive shows that
  // the paint yields to input.
  f.backend.ScriptEvent(f.backend.Milliseconds(), key);
  // Gives the last Wait something to find: a second paint, had there been one, would come before
  // this key.
  f.backend.ScriptEvent(f.backend.Milliseconds() + 100, key);
  canvas->RequestRedraw();
  canvas->RequestRedraw();
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kKeyDown);
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kCanvasPaint);
  EXPECT_EQ(f.queue.Current().source, canvas.get());
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kKeyDown) << "one paint only";
}

TEST(HeadlessBackend, ASliderKeepsItsPositionInsideItsRange) {
  Fixture f;
  const auto window = f.backend.CreateToolkitWindow("w", 0, 0, 10, 10, WindowStyle::kHidden);
  const auto early =
      f.backend.CreateControl(ControlKind::kVerticalStepper, "", 0, 0, 5, 5, *window);
  // With no range set yet, 150 is cut to 100 at once. The wider range set next does not bring the
  // lost value back.
  early->SetPosition(150);
  early->SetRange(1, 200);
  const auto late = f.backend.CreateControl(ControlKind::kVerticalStepper, "", 0, 0, 5, 5, *window);
  late->SetRange(1, 30);
  late->SetPosition(-4);
  EXPECT_EQ(f.backend.Windows().Controls()[0].position, 100)
      << "a position set before the range is held to the first range, 0 to 100";
  EXPECT_EQ(f.backend.Windows().Controls()[1].position, 1);
}

TEST(HeadlessBackend, VerticalBlanksComeAtTheirRateOnTheVirtualClock) {
  // Blanks fall at n * 1000 / rate ms on the clock, rounded down. At 60 Hz, blank 6000 is at
  // 100000, and 6001 to 6003 follow at 100016, 100033 and 100050. The result is strictly later
  // than the time given.
  EXPECT_EQ(NextVerticalBlank(100000, 60), 100016u);
  EXPECT_EQ(NextVerticalBlank(100016, 60), 100033u) << "a blank now is not waited for";
  EXPECT_EQ(NextVerticalBlank(100033, 60), 100050u);
  EXPECT_EQ(NextVerticalBlank(7, 75), 13u);
}

TEST(HeadlessBackend, AnAttachedCanvasFollowsItsWindowAndEndsWithIt) {
  Fixture f;
  f.backend.AddHostWindow(5, {0, 0, 40, 30}, 40, 30);
  const auto canvas = f.backend.AttachCanvas(5);
  ASSERT_NE(canvas, nullptr);
  // The address is kept to show below that resizing changes this surface in place, so a pointer to
  // it stays good across a resize.
  const graphics::Surface* surface = &canvas->DrawingSurface();
  EXPECT_EQ(surface->Width(), 40);
  f.backend.ScriptResizeWindow(f.backend.Milliseconds() + 5, 5, 64, 48);
  f.backend.ScriptDestroyWindow(f.backend.Milliseconds() + 9, 5);
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kWindowSize);
  EXPECT_EQ(f.queue.Current().source, canvas.get());
  EXPECT_EQ(f.queue.Current().x, 64);
  EXPECT_EQ(f.queue.Current().y, 48);
  EXPECT_EQ(&canvas->DrawingSurface(), surface) << "resized in place";
  EXPECT_EQ(surface->Height(), 48);
  // The end of the attached window reaches the queue as a request to terminate, and the window's
  // client rectangle can no longer be had.
  EXPECT_EQ(f.queue.Wait(f.backend), event_id::kAppTerminate);
  EXPECT_FALSE(f.backend.ClientRect(5).has_value());
  // No window has the handle 77, so there is nothing to attach to and the result is null.
  EXPECT_EQ(f.backend.AttachCanvas(77), nullptr);
}

TEST(HeadlessBackend, PollingFullScreenWithNothingLeftToComeEndsInsteadOfSpinning) {
  Fixture f;
  TEvent key;
  key.id = event_id::kKeyDown;
  f.backend.ScriptEvent(f.backend.Milliseconds(), key);
  const auto display = f.backend.OpenFullScreen({8, 8, 32, 60});
  EXPECT_EQ(f.queue.Poll(f.backend), event_id::kKeyDown);
  // A press is counted on the display as well as queued as an event, so it can still be taken here
  // after Poll has removed the event.
  EXPECT_EQ(display->TakeKeyPressCount(key.data), 1);
  EXPECT_EQ(display->TakeKeyPressCount(key.data), 0) << "taking the count clears it";
  // A full-screen loop polls and does not wait, so an endless run of kNone would keep it spinning;
  // the exception breaks it off once the script is used up.
  EXPECT_THROW(f.queue.Poll(f.backend), HeadlessIdle);
}

}  // namespace
}  // namespace platform
