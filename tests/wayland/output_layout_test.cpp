// Output arithmetic: pixel sizes at integer and fractional scales, the monitor rectangles the
// scenes are sized by, which output is primary, and pointer positions across outputs.
#include <gtest/gtest.h>

#include "platform/wayland/logic/output_layout.h"

namespace platform::wayland {
namespace {

TEST(OutputLayout, PixelExtentRoundsFractionalScalesToTheNearestPixel) {
  struct Case {
    int32_t logical;
    int32_t scale120;
    int32_t pixels;
  } cases[] = {
      {800, 120, 800},   {800, 240, 1600}, {1536, 150, 1920},  // 1.25
      {1280, 180, 1920},                                       // 1.5
      {683, 180, 1025},                                        // 1024.5 rounds up
      {0, 240, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelExtent(c.logical, c.scale120), c.pixels) << c.logical << " at " << c.scale120;
  }
}

TEST(OutputLayout, MonitorRectKeepsTheLogicalOriginAndTakesThePixelSize) {
  const WindowEdges rect = MonitorRect({640, -100, 320, 240}, 2 * kScaleUnit);
  EXPECT_EQ(rect.left, 640);
  EXPECT_EQ(rect.top, -100);
  EXPECT_EQ(rect.right, 640 + 640);
  EXPECT_EQ(rect.bottom, -100 + 480);
}

TEST(OutputLayout, ThePrimaryOutputIsTheOneAtTheOriginElseTheFirst) {
  EXPECT_EQ(PrimaryOutput({{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}), 1u);
  EXPECT_EQ(PrimaryOutput({{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}}), 1u);
  EXPECT_EQ(PrimaryOutput({{100, 0, 800, 600}, {900, 0, 800, 600}}), 0u);
  EXPECT_EQ(PrimaryOutput({}), 0u);
}

TEST(OutputLayout, RefreshRoundsMilliHertz) {
  EXPECT_EQ(RefreshHz(59940), 60);
  EXPECT_EQ(RefreshHz(144000), 144);
  EXPECT_EQ(RefreshHz(0), 0);
}

// A one-pixel step across the seam between two outputs is one pixel in the shared space, and
// positions left of the origin round down, not towards zero.
TEST(OutputLayout, PointerPositionsAreOneSpaceOverAllOutputs) {
  const LogicalRect left{0, 0, 640, 480};
  const LogicalRect right{640, 0, 320, 240};
  const LayoutPoint lastOnLeft = PointerPosition(left, 639 * 256 + 128, 10 * 256);
  const LayoutPoint firstOnRight = PointerPosition(right, 0, 10 * 256);
  EXPECT_EQ(lastOnLeft.x, 639);
  EXPECT_EQ(firstOnRight.x, 640);
  EXPECT_EQ(firstOnRight.y, 10);
  EXPECT_EQ(PointerPosition({-800, 0, 800, 600}, -64, 0).x, -801);
}

}  // namespace
}  // namespace platform::wayland
