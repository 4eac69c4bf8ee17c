/*
 * Runs the daemon window's loop against a scripted headless desktop and checks what it leaves
 * behind. A test adds a host window and queues timed events first, because the run blocks until it
 * ends. DaemonWindowEnds then tells how it ended, and the canvas record, the scene and the global
 * sprite list show what was drawn.
 */
#include "hosts/daemon_window.h"

#include <gtest/gtest.h>

#include "tests/common/headless_scene.h"

namespace glimmerfall {
namespace {

namespace id = platform::event_id;
using platform::ScriptedSource;

// True when the loop returns by itself, false when HeadlessIdle has to break it off; any other
// exception escapes and fails the test.
bool DaemonWindowEnds(HeadlessScene& run, platform::NativeHandle window) {
  try {
    RunDaemonWindow(run.scene, run.services(), window);
    return true;
  } catch (const platform::HeadlessIdle&) {
    return false;
  }
}

TEST(DaemonWindow, DrawsAtTheWindowsSizeAndFollowsItsResizes) {
  HeadlessScene run;
  run.scene.imageNumber = 6;
  run.backend().AddHostWindow(0x2a00007, {0, 0, 200, 150}, 200, 150);
  run.backend().ScriptResizeWindow(run.At(55), 0x2a00007, 320, 240);
  // Both times lie between 10 ms ticks, so neither event competes with a paint: the resize takes
  // effect from the tick at 60, and the tick at 100 never comes.
  run.backend().ScriptDestroyWindow(run.At(95), 0x2a00007);
  ASSERT_TRUE(DaemonWindowEnds(run, 0x2a00007)) << "the window's destruction ends it";

  ASSERT_EQ(run.windows().Canvases().size(), 1u);
  const platform::CanvasRecord& canvas = run.windows().Canvases()[0];
  EXPECT_EQ(canvas.attachedTo, 0x2a00007);
  EXPECT_EQ(run.Gifts(), 6);
  EXPECT_EQ(run.scene.screenWidth, 320);
  EXPECT_EQ(run.scene.screenHeight, 240);
  EXPECT_EQ(canvas.screen.Width(), 320);
  EXPECT_EQ(canvas.screen.Height(), 240);
  EXPECT_EQ(canvas.screen.PresentCount(), 9) << "one paint per tick, 10 to 90 ms";
}

// A host's preview grown to full screen (480x300 to 1920x1080 in MATE's) must not keep the
// small window's tiny gifts: every gift is made anew for the new size.
TEST(DaemonWindow, AWindowThatChangesSizeGetsGiftsOfItsNewSize) {
  HeadlessScene run;
  run.scene.imageNumber = 5;
  run.backend().AddHostWindow(0x2a00007, {0, 0, 120, 75}, 120, 75);
  run.backend().ScriptResizeWindow(run.At(35), 0x2a00007, 960, 540);
  run.backend().ScriptDestroyWindow(run.At(95), 0x2a00007);
  ASSERT_TRUE(DaemonWindowEnds(run, 0x2a00007));

  ASSERT_EQ(run.Gifts(), 5) << "as many gifts as before, not more";
  for (const auto& gift : *spriteList) {
    // Gifts scale by window size over 1024 x 768: 0.9375 across here, where one left from the
    // 120-wide window would have about 0.117.
    EXPECT_FLOAT_EQ(gift->scaleX, 960.0f / 1024.0f);
    EXPECT_FLOAT_EQ(gift->scaleY, 540.0f / 768.0f);
  }
}

TEST(DaemonWindow, InputNeverEndsItButTerminateDoes) {
  const struct {
    const char* what;
    platform::TEvent event;
    bool ends;
  } cases[] = {
      {"application terminate", Event(id::kAppTerminate), true},
      {"click", Event(id::kMouseDown, 1), false},
      {"key", Event(id::kKeyDown, 'A'), false},
      {"mouse move", Event(id::kMouseMove, 0, 50, 50), false},
      {"losing activation", Event(id::kAppSuspend), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScene run;
    run.backend().AddHostWindow(77, {0, 0, 40, 30}, 40, 30);
    // An earlier pointer position, so that the mouse move case is a real jump, from (10, 10) to
    // (50, 50).
    run.backend().ScriptEvent(run.At(5), Event(id::kMouseMove, 0, 10, 10),
                              ScriptedSource::Canvas());
    run.backend().ScriptEvent(run.At(25), c.event, ScriptedSource::Canvas());
    EXPECT_EQ(DaemonWindowEnds(run, 77), c.ends);
  }
}

TEST(DaemonWindow, AHandleThatNamesNoWindowEndsAtOnce) {
  HeadlessScene run;
  EXPECT_TRUE(DaemonWindowEnds(run, 4321));
  // The return value alone would not show that the loop ended before attaching a canvas or making
  // gifts.
  EXPECT_TRUE(run.windows().Canvases().empty());
  EXPECT_EQ(run.Gifts(), 0);
}

}  // namespace
}  // namespace glimmerfall
