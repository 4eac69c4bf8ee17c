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
  EXPECT_EQ(display.screen.Width(), 64);
  EXPECT_EQ(display.screen.PresentCount(), static_cast<int>(display.presents.size()));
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

// A sleeping monitor or a display covered whole: no frame is drawn or presented, input is still
// polled and ends the run within 100 ms, and drawing resumes as soon as the display can be seen.
TEST(FullScreenRun, DrawsNothingWhileTheDisplayCannotBeSeenAndStillEndsOnInput) {
  HeadlessScene run;
  run.backend().ScriptDisplaySeen(run.At(200), false);
  run.backend().ScriptDisplaySeen(run.At(1200), true);
  run.backend().ScriptDisplaySeen(run.At(1500), false);
  ASSERT_TRUE(RunEnds(run, {{1700, Event(id::kKeyDown, 'A')}}));
  EXPECT_LE(run.backend().Milliseconds(), run.At(1800)) << "the key ended the run late";
  const auto presentsBetween = [&](uint32_t fromMs, uint32_t toMs) {
    int count = 0;
    for (const platform::PresentRecord& present : run.windows().FullScreens()[0].presents) {
      count += present.atMs >= run.At(fromMs) && present.atMs < run.At(toMs) ? 1 : 0;
    }
    return count;
  };
  // The frame under way when the display went out of sight may still be presented.
  EXPECT_EQ(presentsBetween(220, 1200), 0);
  EXPECT_GE(presentsBetween(1200, 1500), 15) << "one frame per refresh once it can be seen again";
  EXPECT_EQ(presentsBetween(1520, 1800), 0);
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

}  // namespace
}  // namespace glimmerfall
