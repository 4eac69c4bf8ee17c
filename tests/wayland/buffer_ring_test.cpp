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

long long AreaOf(const std::vector<PixelRect>& rects) {
  long long area = 0;
  for (const PixelRect& rect : rects) {
    area += static_cast<long long>(rect.w) * rect.h;
  }
  return area;
}

// A frame of many gifts damages hundreds of small places all over the output: the other buffer is
// brought up to date by copying those places alone, not blocks of the screen around them.
TEST(BufferRing, AFrameOfManySmallPlacesLeavesJustThemStale) {
  BufferRing ring(2, 1920, 1080);
  std::vector<PixelRect> damage;
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 20; ++column) {
      damage.push_back({column * 96 + 5, row * 72 + 3, 12, 8});
    }
  }
  ring.Committed(0, damage);
  EXPECT_EQ(AreaOf(ring.Stale(1)), AreaOf(damage));
}

// A buffer the compositor holds for a long while gathers the damage of every frame meanwhile: the
// list stays bounded, and still covers every pixel that changed.
TEST(BufferRing, ALongHeldBuffersStalePlacesStayBoundedAndCoverEveryChange) {
  constexpr int kSide = 64;
  BufferRing ring(2, kSide, kSide);
  std::vector<bool> changed(kSide * kSide, false);
  for (int frame = 0; frame < 6000; ++frame) {
    const int x = frame * 37 % kSide;
    const int y = (frame * 11 + frame / kSide) % kSide;
    ring.Committed(0, {{x, y, 1, 1}});
    ring.Released(0);
    changed[y * kSide + x] = true;
  }
  const std::vector<PixelRect>& stale = ring.Stale(1);
  EXPECT_LE(stale.size(), 4096u);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (!changed[y * kSide + x]) {
        continue;
      }
      bool covered = false;
      for (const PixelRect& rect : stale) {
        covered =
            covered || (x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h);
      }
      ASSERT_TRUE(covered) << "(" << x << "," << y << ") changed but is not stale";
    }
  }
}

}  // namespace
}  // namespace platform::wayland
