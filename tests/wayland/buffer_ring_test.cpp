// An output's frames alternate between buffers the compositor holds until it releases them: the
// scene must never draw into a held buffer, and a released one, brought up to date with only its
// stale rectangles, must show exactly the frame a surface drawing into memory of its own shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/graphics/surface.h"
#include "platform/wayland/logic/buffer_ring.h"
#include "tests/graphics/image_fixtures.h"

namespace platform::wayland {
namespace {

using graphics::PixelRect;
using graphics::Surface;

// Large enough that a frame's damage stays small rather than being taken as the whole surface.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// A clear and a 2 x 2 picture moving right and down: every frame damages the old place and the
// new one, and buffers that missed frames are stale where the picture went meanwhile.
void DrawFrame(Surface& surface, const graphics::ImageRef& image, int step) {
  surface.SetClearColor(10, 60, 90);
  surface.Clear();
  surface.DrawImage(image, 1.0f + 2 * step % 20, 1.0f + step % 11, 0);
}

struct ReleaseCase {
  const char* name;
  std::size_t buffers;
  // How many committed buffers the compositor holds before it releases the oldest.
  std::size_t held;
};

class BufferRingFrames : public testing::TestWithParam<ReleaseCase> {};

TEST_P(BufferRingFrames, LentFramesMatchOwnMemoryAndNoHeldBufferIsDrawnInto) {
  const ReleaseCase& params = GetParam();
  graphics_test::ImageRecipe recipe;
  recipe.width = recipe.height = 2;
  recipe.texels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  const graphics::ImageRef image = graphics_test::MakeImage(recipe);

  std::vector<std::vector<uint32_t>> memory(params.buffers,
                                            std::vector<uint32_t>(kWidth * kHeight, 0));
  BufferRing ring(params.buffers, kWidth, kHeight);
  Surface own(kWidth, kHeight);
  Surface lent(kWidth, kHeight);
  lent.LendPixels(memory[0].data(), true);
  std::deque<std::size_t> held;

  for (int step = 0; step < 30; ++step) {
    while (held.size() > params.held) {
      ring.Released(held.front());
      held.pop_front();
    }
    const std::optional<std::size_t> next = ring.NextFree();
    ASSERT_TRUE(next.has_value()) << "step " << step;
    ASSERT_FALSE(ring.Busy(*next));
    // What the compositor holds must not change while it reads it.
    const std::vector<std::vector<uint32_t>> before = memory;
    lent.MovePixelsTo(memory[*next].data(), ring.Stale(*next));
    DrawFrame(own, image, step);
    DrawFrame(lent, image, step);
    own.FinishFrame();
    const std::vector<PixelRect> damage = lent.FinishFrame();
    for (std::size_t buffer : held) {
      ASSERT_EQ(memory[buffer], before[buffer]) << "held buffer " << buffer << " drawn into";
    }
    ring.Committed(*next, damage);
    held.push_back(*next);
    ASSERT_EQ(memory[*next], std::vector<uint32_t>(own.Pixels(), own.Pixels() + kWidth * kHeight))
        << "step " << step << " in buffer " << *next;
  }
}

INSTANTIATE_TEST_SUITE_P(Releases, BufferRingFrames,
                         testing::Values(ReleaseCase{"TwoBuffersReleasedAtOnce", 2, 0},
                                         ReleaseCase{"TwoBuffersOneHeld", 2, 1},
                                         ReleaseCase{"ThreeBuffersTwoHeld", 3, 2}),
                         [](const testing::TestParamInfo<ReleaseCase>& info) {
                           return info.param.name;
                         });

TEST(BufferRing, HandsOutNothingWhileEveryBufferIsHeld) {
  BufferRing ring(2, 8, 8);
  ring.Committed(0, {{0, 0, 8, 8}});
  ring.Committed(1, {{0, 0, 8, 8}});
  EXPECT_FALSE(ring.NextFree().has_value());
  ring.Released(1);
  EXPECT_EQ(ring.NextFree(), std::optional<std::size_t>(1));
}

TEST(BufferRing, ABufferIsStaleWhereFramesChangedSinceItWasCommittedClippedToTheOutput) {
  BufferRing ring(3, 10, 10);
  ring.Committed(0, {{0, 0, 10, 10}});
  ring.Released(0);
  ring.Committed(1, {{2, 2, 3, 3}});
  ring.Released(1);
  ring.Committed(2, {{8, 8, 5, 5}});
  ring.Released(2);
  const std::vector<PixelRect> stale = ring.Stale(0);
  ASSERT_EQ(stale.size(), 2u);
  EXPECT_EQ(stale[0].x, 2);
  EXPECT_EQ(stale[0].w, 3);
  EXPECT_EQ(stale[1].x, 8);
  EXPECT_EQ(stale[1].w, 2) << "clipped to the output";
  EXPECT_TRUE(ring.Stale(2).empty());
  // The newest frame's buffer has nothing to catch up: it is the one handed out first.
  EXPECT_EQ(ring.NextFree(), std::optional<std::size_t>(2));
}

}  // namespace
}  // namespace platform::wayland
