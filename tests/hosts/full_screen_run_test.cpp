#include "hosts/full_screen_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/product_page.h"
#include "tests/common/headless_scene.h"

namespace glimmerfall {
namespace {

namespace id = platform::event_id;

struct Scripted {
  uint32_t atMs;
  platform::TEvent event;
};

// Runs the full-screen mode over the script; true when the run returned by itself, false when it
// was still going once the script ran out.
bool RunEnds(HeadlessScene& run, const std::vector<Scripted>& script) {
  for (const Scripted& step : script) {
    run.backend().ScriptEvent(run.At(step.atMs), step.event);
  }
  MouseMoveRule pointer;
  try {
    RunFullScreen(run.scene, run.services(), pointer);
    return true;
  } catch (const platform::HeadlessIdle&) {
    return false;
  }
}

TEST(FullScreenRun, OpensTheDesktopsModeHidesThePointerAndShowsTheScene) {
  HeadlessScene run;
  run.scene.imageNumber = 5;
  ASSERT_TRUE(RunEnds(run, {{100, Event(id::kMouseDown, platform::mouse_button::kLeft)}}));
  ASSERT_EQ(run.windows().FullScreens().size(), 1u);
  const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
  EXPECT_EQ(display.request.width, 64);
  EXPECT_EQ(display.request.height, 48);
  EXPECT_EQ(display.request.depth, 32);
  EXPECT_EQ(display.request.refreshHz, 60);
  EXPECT_TRUE(display.pointerHidden);
  EXPECT_EQ(run.scene.screenWidth, 64);
  EXPECT_EQ(run.scene.screenHeight, 48);
  EXPECT_EQ(run.Gifts(), 5);
  ASSERT_EQ(display.monitors.size(), 1u);
  EXPECT_EQ(display.monitors[0].screen.Width(), 64);
  EXPECT_EQ(display.monitors[0].screen.PresentCount(), static_cast<int>(display.presents.size()));
  EXPECT_GT(display.presents.size(), 4u);
}

TEST(FullScreenRun, EndsOnClicksKeysAndCloseRequestsOnly) {
  const struct {
    const char* what;
    platform::TEvent event;
    bool ends;
  } cases[] = {
      {"left button", Event(id::kMouseDown, platform::mouse_button::kLeft), true},
      {"right button", Event(id::kMouseDown, platform::mouse_button::kRight), true},
      {"middle button", Event(id::kMouseDown, platform::mouse_button::kMiddle), true},
      {"a letter", Event(id::kKeyDown, 'A'), true},
      {"left alt", Event(id::kKeyDown, 164), true},
      {"application terminate", Event(id::kAppTerminate), true},
      {"window close", Event(id::kWindowClose), true},
      {"button release", Event(id::kMouseUp, platform::mouse_button::kLeft), false},
      {"wheel", Event(id::kMouseWheel, 120), false},
      {"key release", Event(id::kKeyUp, 'A'), false},
      {"typed character", Event(id::kKeyChar, 'a'), false},
      {"key repeat of a key held before the run", Event(id::kKeyRepeat, 'A'), false},
      {"losing activation", Event(id::kAppSuspend), false},
      {"gaining activation", Event(id::kAppResume), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScene run;
    EXPECT_EQ(RunEnds(run, {{100, c.event}}), c.ends);
  }
}

// Only the user coming back locks the session on wake; a close request (the session ending, the
// watcher stopping the run) must not.
TEST(FullScreenRun, InputThatEndsTheRunHandsOverToTheLockerCloseRequestsDoNot) {
  const struct {
    const char* what;
    std::vector<Scripted> script;
    bool handsOver;
  } cases[] = {
      {"click", {{100, Event(id::kMouseDown, platform::mouse_button::kLeft)}}, true},
      {"key", {{100, Event(id::kKeyDown, 'A')}}, true},
      {"mouse jump",
       {{100, Event(id::kMouseMove, 0, 5, 5)}, {140, Event(id::kMouseMove, 0, 9, 5)}},
       true},
      {"application terminate", {{100, Event(id::kAppTerminate)}}, false},
      {"window close", {{100, Event(id::kWindowClose)}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScene run;
    ASSERT_TRUE(RunEnds(run, c.script));
    ASSERT_EQ(run.windows().FullScreens().size(), 1u);
    EXPECT_EQ(run.windows().FullScreens()[0].handedOverAfterInput, c.handsOver);
  }
}

TEST(FullScreenRun, OnlyAJumpOfTwoPixelsBetweenConsecutiveMovesEndsTheRun) {
  const auto Move = [](int32_t x, int32_t y) { return Event(id::kMouseMove, 0, x, y); };
  std::vector<Scripted> slowDrift;
  for (int32_t step = 0; step < 40; ++step) {
    slowDrift.push_back({100u + 20u * step, Move(300 + step, 200 - step)});
  }
  const struct {
    const char* what;
    std::vector<Scripted> moves;
    bool ends;
  } cases[] = {
      {"the first move, wherever it is", {{100, Move(5000, -300)}}, false},
      {"1 pixel along both axes", {{100, Move(10, 10)}, {200, Move(11, 9)}}, false},
      {"2 pixels along x", {{100, Move(10, 10)}, {200, Move(12, 10)}}, true},
      {"2 pixels along y", {{100, Move(10, 10)}, {200, Move(10, 8)}}, true},
      {"measured from the previous move, not the first",
       {{100, Move(10, 10)}, {200, Move(11, 10)}, {300, Move(13, 10)}},
       true},
      {"slow movement, however far", slowDrift, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScene run;
    EXPECT_EQ(RunEnds(run, c.moves), c.ends);
  }
}

TEST(FullScreenRun, PendingEventsAreDroppedBeforeTheLoopAndThenTakenOnePerFrame) {
  HeadlessScene run;
  // Due as the run starts: dropped with the events that arrived while the images loaded.
  run.backend().ScriptEvent(run.At(0), Event(id::kMouseDown, platform::mouse_button::kLeft));
  // Due on a vertical blank of the 60 Hz display: the next poll finds them.
  const uint32_t dueMs = run.At(100);
  run.backend().ScriptEvent(dueMs, Event(id::kKeyUp, 'A'));
  run.backend().ScriptEvent(dueMs, Event(id::kMouseWheel));
  run.backend().ScriptEvent(dueMs, Event(id::kMouseUp));
  run.backend().ScriptEvent(dueMs, Event(id::kMouseDown, platform::mouse_button::kRight));
  MouseMoveRule pointer;
  RunFullScreen(run.scene, run.services(), pointer);
  int presentsAfter = 0;
  for (const platform::PresentRecord& present : run.windows().FullScreens()[0].presents) {
    presentsAfter += present.atMs > dueMs ? 1 : 0;
  }
  EXPECT_EQ(presentsAfter, 3) << "one frame for each of the three events ahead of the click";
}

TEST(FullScreenRun, AnyKeyOpensTheWebPageWhenF5WentDownSinceTheDisplayOpened) {
  const int32_t f5 = platform::key_code::kF5;
  const struct {
    const char* what;
    std::vector<Scripted> keys;
    bool opensPage;
  } cases[] = {
      {"F5", {{100, Event(id::kKeyDown, f5)}}, true},
      {"F5 while loading, dropped, then another key",
       {{0, Event(id::kKeyDown, f5)}, {100, Event(id::kKeyDown, 'A')}},
       true},
      {"another key", {{100, Event(id::kKeyDown, 'A')}}, false},
      {"F5 repeating, then another key",
       {{50, Event(id::kKeyRepeat, f5)}, {100, Event(id::kKeyDown, 'A')}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScene run;
    ASSERT_TRUE(RunEnds(run, c.keys));
    EXPECT_EQ(run.backend().OpenedAddresses(), c.opensPage
                                                   ? std::vector<std::string>{ProductWebAddress()}
                                                   : std::vector<std::string>{});
  }
}

// The presents of the run's display from fromMs up to toMs (after the run's start).
int PresentsBetween(const HeadlessScene& run, uint32_t fromMs, uint32_t toMs) {
  int count = 0;
  for (const platform::PresentRecord& present : run.windows().FullScreens()[0].presents) {
    count += present.atMs >= run.At(fromMs) && present.atMs < run.At(toMs) ? 1 : 0;
  }
  return count;
}

// A sleeping monitor or a display covered whole: no frame is drawn or presented, input is still
// polled and ends the run within 100 ms, and drawing resumes as soon as the display can be seen.
TEST(FullScreenRun, DrawsNothingWhileTheDisplayCannotBeSeenAndStillEndsOnInput) {
  HeadlessScene run;
  run.backend().ScriptDisplaySeen(run.At(200), false);
  run.backend().ScriptDisplaySeen(run.At(1200), true);
  run.backend().ScriptDisplaySeen(run.At(1500), false);
  ASSERT_TRUE(RunEnds(run, {{1700, Event(id::kKeyDown, 'A')}}));
  EXPECT_LE(run.backend().Milliseconds(), run.At(1800)) << "the key ended the run late";
  // The frame under way when the display went out of sight may still be presented.
  EXPECT_EQ(PresentsBetween(run, 220, 1200), 0);
  EXPECT_GE(PresentsBetween(run, 1200, 1500), 15)
      << "one frame per refresh once it can be seen again";
  EXPECT_EQ(PresentsBetween(run, 1520, 1800), 0);
}

TEST(FullScreenRun, TooFewColoursOrNoDesktopShowNothing) {
  const struct {
    int32_t bitsPerPixel;
    int32_t planes;
    int32_t depth;  // 0: nothing opens
  } cases[] = {
      {32, 1, 32}, {16, 1, 16}, {24, 1, 24}, {15, 1, 0}, {8, 1, 0}, {8, 16, 16}, {8, 32, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitsPerPixel << " bits, " << c.planes << " planes");
    platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
    config.desktop->bitsPerPixel = c.bitsPerPixel;
    config.desktop->planes = c.planes;
    HeadlessScene run(config);
    EXPECT_TRUE(RunEnds(run, {{100, Event(id::kMouseDown, platform::mouse_button::kLeft)}}));
    if (c.depth == 0) {
      EXPECT_TRUE(run.windows().FullScreens().empty());
    } else {
      ASSERT_EQ(run.windows().FullScreens().size(), 1u);
      EXPECT_EQ(run.windows().FullScreens()[0].request.depth, c.depth);
    }
  }
  platform::HeadlessBackend::Config noDesktop;
  noDesktop.desktop.reset();
  HeadlessScene run(noDesktop);
  EXPECT_TRUE(RunEnds(run, {}));
  EXPECT_TRUE(run.windows().FullScreens().empty());
}

TEST(FullScreenRun, EndsWhenTheDisplayCannotBeOpened) {
  platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
  config.fullScreenOpens = false;
  HeadlessScene run(config);
  EXPECT_TRUE(RunEnds(run, {}));
  EXPECT_EQ(run.Gifts(), 0);
}

// Rates below 60 are not requested, and are paced by the clock: at the reported rate from 24 up,
// else at 60.
TEST(FullScreenRun, RefreshRateDecidesTheRequestAndThePacing) {
  const struct {
    int32_t reportedHz;
    int32_t requestedHz;
    int framesPerSecond;
    bool afterVerticalBlank;
  } cases[] = {
      {0, -1, 60, false}, {1, -1, 60, false}, {59, -1, 59, false},
      {60, 60, 60, true}, {75, 75, 75, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reportedHz << " Hz");
    platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
    config.desktop->refreshHz = c.reportedHz;
    config.verticalBlank.hz = c.reportedHz >= 60 ? c.reportedHz : 60;
    HeadlessScene run(config);
    run.scene.imageNumber = 1;
    ASSERT_TRUE(RunEnds(run, {{2000, Event(id::kMouseDown, platform::mouse_button::kLeft)}}));
    const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
    EXPECT_EQ(display.request.refreshHz, c.requestedHz);
    int inSecondSecond = 0;
    for (const platform::PresentRecord& present : display.presents) {
      if (present.atMs >= run.At(1000) && present.atMs < run.At(2000)) {
        ++inSecondSecond;
        EXPECT_EQ(present.afterVerticalBlank, c.afterVerticalBlank);
      }
    }
    EXPECT_EQ(inSecondSecond, c.framesPerSecond);
  }
}

// Monitors of different sizes on all sides of a 64 x 48 primary: one left of it, one above it
// with a gap, one to its right.
std::vector<platform::WindowEdges> FourMonitors() {
  return {{0, 0, 64, 48}, {-40, 0, 0, 30}, {70, 0, 100, 20}, {0, -30, 50, 0}};
}

platform::HeadlessBackend::Config WithMonitors(std::vector<platform::WindowEdges> monitors) {
  platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
  config.monitors = std::move(monitors);
  return config;
}

// What one monitor of that size shows with no gifts: the photograph stretched over it.
std::vector<uint32_t> PhotographAt(int32_t width, int32_t height) {
  platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
  config.desktop->width = width;
  config.desktop->height = height;
  HeadlessScene run(config);
  run.scene.imageNumber = 0;
  EXPECT_TRUE(RunEnds(run, {{50, Event(id::kMouseDown, platform::mouse_button::kLeft)}}));
  return run.windows().FullScreens()[0].monitors[0].screen.Pixels();
}

int32_t Width(const platform::WindowEdges& rect) {
  return rect.right - rect.left;
}
int32_t Height(const platform::WindowEdges& rect) {
  return rect.bottom - rect.top;
}

TEST(FullScreenRun, EveryMonitorShowsThePhotographStretchedToItsOwnSize) {
  std::vector<std::vector<uint32_t>> expected;
  for (const platform::WindowEdges& rect : FourMonitors()) {
    expected.push_back(PhotographAt(Width(rect), Height(rect)));
  }
  HeadlessScene run(WithMonitors(FourMonitors()));
  run.scene.imageNumber = 0;
  ASSERT_TRUE(RunEnds(run, {{100, Event(id::kMouseDown, platform::mouse_button::kLeft)}}));
  const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
  ASSERT_EQ(display.monitors.size(), 4u);
  for (std::size_t i = 0; i < display.monitors.size(); ++i) {
    SCOPED_TRACE(i);
    const platform::HeadlessScreen& screen = display.monitors[i].screen;
    EXPECT_EQ(screen.Width(), Width(FourMonitors()[i]));
    EXPECT_EQ(screen.Height(), Height(FourMonitors()[i]));
    EXPECT_EQ(screen.Pixels(), expected[i]);
  }
  EXPECT_EQ(run.scene.screenWidth, 64) << "the saver's own scene is the primary's";
  EXPECT_EQ(run.scene.screenHeight, 48);
}

// Each monitor's scene has imageNumber gifts of its own; the saver's own list holds only the
// primary's. Every present shows every monitor.
TEST(FullScreenRun, EachMonitorHasItsOwnGiftsAndEveryPresentShowsThemAll) {
  HeadlessScene run(WithMonitors(FourMonitors()));
  run.scene.imageNumber = 5;
  ASSERT_TRUE(RunEnds(run, {{100, Event(id::kMouseDown, platform::mouse_button::kLeft)}}));
  EXPECT_EQ(run.Gifts(), 5);
  const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
  ASSERT_GT(display.presents.size(), 4u);
  for (const platform::MonitorRecord& monitor : display.monitors) {
    EXPECT_EQ(monitor.screen.PresentCount(), static_cast<int>(display.presents.size()));
    const std::vector<uint32_t> black(monitor.screen.Pixels().size(), 0u);
    EXPECT_NE(monitor.screen.Pixels(), black);
  }
}

// Events waiting are taken one per frame however many monitors there are: one poll per pass.
TEST(FullScreenRun, PollsOncePerFrameWhateverTheNumberOfMonitors) {
  for (std::size_t count : {1u, 2u, 4u}) {
    SCOPED_TRACE(count);
    std::vector<platform::WindowEdges> monitors = FourMonitors();
    monitors.resize(count);
    HeadlessScene run(WithMonitors(monitors));
    const uint32_t dueMs = run.At(100);
    for (int32_t wheel = 0; wheel < 5; ++wheel) {
      run.backend().ScriptEvent(dueMs, Event(id::kMouseWheel, wheel));
    }
    run.backend().ScriptEvent(dueMs, Event(id::kMouseDown, platform::mouse_button::kLeft));
    ASSERT_TRUE(RunEnds(run, {}));
    int presentsAfter = 0;
    for (const platform::PresentRecord& present : run.windows().FullScreens()[0].presents) {
      presentsAfter += present.atMs > dueMs ? 1 : 0;
    }
    EXPECT_EQ(presentsAfter, 5) << "one frame for each of the five events ahead of the click";
  }
}

// Mid-run the monitor on the right goes, one on the left comes, and the primary stays: it keeps its
// scene, gifts and size, the new monitor gets a scene of its own size, and nothing is lost.
TEST(FullScreenRun, ScenesFollowMonitorsComingAndGoingAndKeepTheirOwnSizes) {
  const platform::WindowEdges primary{0, 0, 64, 48};
  const platform::WindowEdges right{64, 0, 104, 30};
  const platform::WindowEdges left{-24, 8, 0, 40};
  const platform::WindowEdges primaryGrown{0, 0, 80, 60};
  const std::vector<uint32_t> leftPicture = PhotographAt(Width(left), Height(left));
  const std::vector<uint32_t> grownPicture =
      PhotographAt(Width(primaryGrown), Height(primaryGrown));

  HeadlessScene run(WithMonitors({primary, right}));
  run.scene.imageNumber = 0;
  const uint32_t firstChangeMs = run.At(100);
  run.backend().ScriptMonitorLayout(firstChangeMs, {primary, left});
  run.backend().ScriptMonitorLayout(run.At(200), {primary, left});  // no change at all
  ASSERT_FALSE(RunEnds(run, {}));
  const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
  EXPECT_EQ(display.layoutChanges, 1);
  ASSERT_EQ(display.monitors.size(), 2u);
  EXPECT_EQ(display.monitors[0].screen.Width(), 64);
  EXPECT_EQ(display.monitors[0].screen.PresentCount(), static_cast<int>(display.presents.size()))
      << "the primary's monitor was kept, and shown in every frame";
  int presentsAfterChange = 0;
  for (const platform::PresentRecord& present : display.presents) {
    presentsAfterChange += present.atMs > firstChangeMs ? 1 : 0;
  }
  EXPECT_EQ(display.monitors[1].screen.PresentCount(), presentsAfterChange);
  EXPECT_EQ(display.monitors[1].screen.Pixels(), leftPicture);
  EXPECT_EQ(run.scene.screenWidth, 64);
  EXPECT_EQ(run.scene.screenHeight, 48);

  // The primary resized: a new scene at the new size; the saver's scene keeps the size its gifts
  // were spread over.
  HeadlessScene grown(WithMonitors({primary}));
  grown.scene.imageNumber = 2;
  grown.scene.imageScale = 8.0f;  // gifts large enough to see on a small monitor
  grown.backend().ScriptMonitorLayout(grown.At(100), {primaryGrown});
  ASSERT_FALSE(RunEnds(grown, {{200, Event(id::kMouseWheel)}}));
  const platform::FullScreenRecord& grownDisplay = grown.windows().FullScreens()[0];
  ASSERT_EQ(grownDisplay.monitors.size(), 1u);
  EXPECT_EQ(grownDisplay.monitors[0].screen.Width(), 80);
  EXPECT_EQ(grownDisplay.monitors[0].screen.Height(), 60);
  EXPECT_EQ(grown.scene.screenWidth, 64);
  EXPECT_EQ(grown.Gifts(), 2);
  EXPECT_NE(grownDisplay.monitors[0].screen.Pixels(), grownPicture) << "its own two gifts show";
}

// A monitor that changes one edge alone (a new mode of the same width, a neighbour resized) gets
// a scene of its new size: the photograph reaches every edge again.
TEST(FullScreenRun, AMonitorWhoseOneEdgeMovesGetsASceneOfItsNewSize) {
  const platform::WindowEdges before{0, 0, 64, 48};
  const struct {
    const char* what;
    platform::WindowEdges after;
  } cases[] = {
      {"taller: the bottom edge alone", {0, 0, 64, 60}},
      {"wider: the right edge alone", {0, 0, 80, 48}},
      {"the left edge alone", {-16, 0, 64, 48}},
      {"the top edge alone", {0, -12, 64, 48}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScene run(WithMonitors({before}));
    run.scene.imageNumber = 0;
    run.backend().ScriptMonitorLayout(run.At(100), {c.after});
    ASSERT_FALSE(RunEnds(run, {{200, Event(id::kMouseWheel)}}));
    const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
    ASSERT_EQ(display.monitors.size(), 1u);
    EXPECT_EQ(display.monitors[0].screen.Pixels(), PhotographAt(Width(c.after), Height(c.after)));
  }
}

// A monitor covered whole is not presented while the others go on; with every monitor covered
// nothing is presented at all; uncovered, a monitor is shown again at once.
TEST(FullScreenRun, AMonitorThatCannotBeSeenIsNotPresented) {
  HeadlessScene run(WithMonitors({{0, 0, 64, 48}, {64, 0, 104, 30}}));
  run.scene.imageNumber = 3;
  run.backend().ScriptMonitorSeen(run.At(200), 1, false);
  run.backend().ScriptMonitorSeen(run.At(600), 0, false);
  run.backend().ScriptMonitorSeen(run.At(900), 1, true);
  ASSERT_TRUE(RunEnds(run, {{1100, Event(id::kKeyDown, 'A')}}));
  const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
  ASSERT_EQ(display.monitors.size(), 2u);
  EXPECT_GE(PresentsBetween(run, 220, 600), 15) << "the primary goes on at its rate";
  EXPECT_EQ(PresentsBetween(run, 620, 900), 0) << "no monitor can be seen";
  EXPECT_GE(PresentsBetween(run, 900, 1100), 10) << "the second monitor is shown again";
  // Each monitor's presents: those of the passes while it could be seen, give or take the frame
  // under way when that changed.
  const int total = static_cast<int>(display.presents.size());
  EXPECT_NEAR(display.monitors[0].screen.PresentCount(), PresentsBetween(run, 0, 600), 1);
  EXPECT_NEAR(display.monitors[1].screen.PresentCount(),
              PresentsBetween(run, 0, 200) + PresentsBetween(run, 900, 1200), 1);
  EXPECT_LT(display.monitors[1].screen.PresentCount(), total);
}

// Nor is it drawn: its draws would wait for a present that does not come, and the first frame
// after it is uncovered would hold every frame drawn while it was covered.
TEST(FullScreenRun, AMonitorThatCannotBeSeenIsNotDrawnEither) {
  HeadlessScene run(WithMonitors({{0, 0, 64, 48}, {64, 0, 104, 30}}));
  run.scene.imageNumber = 3;
  run.backend().ScriptMonitorSeen(run.At(100), 1, false);
  run.backend().ScriptMonitorSeen(run.At(600), 1, true);
  ASSERT_TRUE(RunEnds(run, {{800, Event(id::kKeyDown, 'A')}}));
  const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
  ASSERT_EQ(display.monitors.size(), 2u);
  const std::size_t oneFrame = display.monitors[0].screen.MostCommandsInAFrame();
  EXPECT_GT(oneFrame, 3u) << "the photograph and three gifts";
  EXPECT_EQ(display.monitors[1].screen.MostCommandsInAFrame(), oneFrame);
}

}  // namespace
}  // namespace glimmerfall
