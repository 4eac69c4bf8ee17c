// Motion and frame rate of the full-screen run at the refresh rates displays have: the gifts move
// 60 steps a second on every one of them, frames stay on screen for whole refreshes, and at 60 Hz
// (and 120 and 240, where a frame lasts exactly one step) every frame is the classic one step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hosts/full_screen_run.h"
#include "scene/drawing_target.h"
#include "tests/common/headless_scene.h"

namespace glimmerfall {
namespace {

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;
constexpr int32_t kGifts = 60;
constexpr uint32_t kRunMs = 10000;

platform::HeadlessBackend::Config DisplayAt(int32_t hz) {
  platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
  config.desktop->width = kWidth;
  config.desktop->height = kHeight;
  config.desktop->refreshHz = hz;
  config.verticalBlank.hz = hz;
  return config;
}

struct Gift {
  float x, y, vX, vY, angle, rotation;
};

std::vector<Gift> GiftsNow() {
  std::vector<Gift> gifts;
  for (const auto& sprite : *spriteList) {
    gifts.push_back(
        {sprite->x, sprite->y, sprite->vX, sprite->vY, sprite->angle, sprite->rotation});
  }
  return gifts;
}

// The gifts as the run's Initialise makes them: the same seed and the same draws.
std::vector<Gift> StartingGifts() {
  HeadlessScene run(DisplayAt(60));
  platform::graphics::Surface surface(kWidth, kHeight);
  const DrawingTarget target(run.services().drawing, surface);
  run.scene.screenWidth = kWidth;
  run.scene.screenHeight = kHeight;
  run.scene.Initialise(kGifts);
  return GiftsNow();
}

struct RunRecord {
  std::vector<Gift> gifts;
  std::vector<platform::PresentRecord> presents;
  std::vector<uint32_t> screen;
};

// A run of kRunMs at hz, with the rate switched to switchToHz halfway when that is not 0.
RunRecord RunAt(int32_t hz, int32_t switchToHz = 0) {
  HeadlessScene run(DisplayAt(hz));
  run.scene.imageNumber = kGifts;
  if (switchToHz != 0) {
    run.backend().ScriptRefreshRate(run.At(kRunMs / 2), switchToHz);
  }
  run.backend().ScriptEvent(run.At(kRunMs), Event(platform::event_id::kMouseDown, 1));
  MouseMoveRule pointer;
  RunFullScreen(run.scene, run.services(), pointer);
  const platform::FullScreenRecord& display = run.windows().FullScreens()[0];
  return {GiftsNow(), display.presents, display.monitors[0].screen.Pixels()};
}

int PresentsBetween(const RunRecord& run, uint32_t fromMs, uint32_t toMs) {
  const uint32_t start = HeadlessScene::SmallDesktop().startMs;
  int count = 0;
  for (const platform::PresentRecord& present : run.presents) {
    count += present.atMs >= start + fromMs && present.atMs < start + toMs ? 1 : 0;
  }
  return count;
}

// The gifts that reach no edge in a run a little longer than kRunMs.
std::vector<std::size_t> GiftsThatReachNoEdge(const std::vector<Gift>& start) {
  constexpr float kSteps = 60.0f * (kRunMs + 500) / 1000.0f;
  std::vector<std::size_t> inside;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const float endX = start[i].x + start[i].vX * kSteps;
    const float endY = start[i].y + start[i].vY * kSteps;
    if (start[i].x > 0 && start[i].y > 0 && endX > 0 && endX < kWidth && endY > 0 &&
        endY < kHeight) {
      inside.push_back(i);
    }
  }
  return inside;
}

// Each of the gifts is within a pixel (and a degree) of where the 60 Hz run has it at the moment
// this run's last frame went out.
void ExpectWhereTheSixtyHertzRunHasThem(const RunRecord& run, const RunRecord& reference,
                                        const std::vector<std::size_t>& gifts) {
  const double laterSteps =
      60.0 * (static_cast<double>(run.presents.back().atMs) - reference.presents.back().atMs) /
      1000.0;
  for (std::size_t i : gifts) {
    const Gift& at60 = reference.gifts[i];
    EXPECT_NEAR(run.gifts[i].x, at60.x + at60.vX * laterSteps, 1.0) << "gift " << i;
    EXPECT_NEAR(run.gifts[i].y, at60.y + at60.vY * laterSteps, 1.0) << "gift " << i;
    EXPECT_NEAR(run.gifts[i].angle, at60.angle + at60.rotation * laterSteps, 1.0) << "gift " << i;
  }
}

TEST(FullScreenMotion, GiftsMoveSixtyStepsASecondAndFramesLastWholeRefreshes) {
  const std::vector<std::size_t> inside = GiftsThatReachNoEdge(StartingGifts());
  ASSERT_GE(inside.size(), 2u) << "the fixture needs gifts that stay clear of the edges";
  const RunRecord reference = RunAt(60);
  const struct {
    int32_t hz;
    int framesIn2s;
  } cases[] = {{50, 100}, {60, 120}, {75, 150}, {120, 120}, {144, 144}, {165, 165}, {240, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz");
    const RunRecord run = c.hz == 60 ? reference : RunAt(c.hz);
    EXPECT_EQ(PresentsBetween(run, 2000, 4000), c.framesIn2s);
    ExpectWhereTheSixtyHertzRunHasThem(run, reference, inside);
  }
}

// Where a frame lasts exactly one step, the run shows the frames of a scene stepped once per frame.
TEST(FullScreenMotion, WhereAFrameLastsOneStepEachFrameIsOneWholeStep) {
  for (int32_t hz : {60, 120, 240}) {
    SCOPED_TRACE(testing::Message() << hz << " Hz");
    const RunRecord run = RunAt(hz);
    HeadlessScene stepped(DisplayAt(hz));
    platform::graphics::Surface surface(kWidth, kHeight);
    const DrawingTarget target(stepped.services().drawing, surface);
    stepped.scene.screenWidth = kWidth;
    stepped.scene.screenHeight = kHeight;
    stepped.scene.Initialise(kGifts);
    for (std::size_t frame = 0; frame < run.presents.size(); ++frame) {
      stepped.scene.Update();
    }
    stepped.scene.Draw();
    surface.FinishFrame();
    const std::vector<uint32_t> expected(surface.Pixels(), surface.Pixels() + kWidth * kHeight);
    EXPECT_EQ(run.screen, expected);
  }
}

// A mode switch from 144 to 240 Hz halfway: the frame rate follows (72, then 60 a second) and the
// gifts keep their speed.
TEST(FullScreenMotion, ARateChangeDuringTheRunIsFollowedWithoutAJump) {
  const std::vector<Gift> start = StartingGifts();
  const std::vector<std::size_t> inside = GiftsThatReachNoEdge(start);
  ASSERT_FALSE(inside.empty());
  const RunRecord reference = RunAt(60);
  const RunRecord run = RunAt(144, 240);
  EXPECT_EQ(PresentsBetween(run, 2000, 4000), 144);
  EXPECT_EQ(PresentsBetween(run, 7000, 9000), 120);
  ExpectWhereTheSixtyHertzRunHasThem(run, reference, inside);
  // Every frame after the first stays on screen two refreshes at 144 Hz or four at 240 Hz, across
  // the switch as elsewhere: no frame is held back or skipped.
  for (std::size_t k = 2; k + 1 < run.presents.size(); ++k) {
    const uint32_t frameMs = run.presents[k + 1].atMs - run.presents[k].atMs;
    ASSERT_GE(frameMs, 13u) << "present " << k;
    ASSERT_LE(frameMs, 17u) << "present " << k;
  }
}

}  // namespace
}  // namespace glimmerfall
