// A surface that follows a resized window: new size, black pixels, the drawing state kept.
#include <gtest/gtest.h>

#include "platform/graphics/pixel_rect.h"
#include "platform/graphics/surface.h"

namespace platform::graphics {
namespace {

TEST(SurfaceResize, KeepsTheDrawingStateAndRepaintsEverythingAtTheNewSize) {
  Surface surface(4, 3);
  surface.SetClearColor(10, 20, 30);
  surface.Clear();
  // Finishing a frame here uses up the surface's first damage, so the full damage checked below
  // comes from the resize.
  surface.FinishFrame();

  surface.Resize(6, 5);
  ASSERT_EQ(surface.Width(), 6);
  ASSERT_EQ(surface.Height(), 5);
  EXPECT_EQ(surface.Pixels()[6 * 5 - 1], 0u) << "a resized surface starts black";

  // The clear colour is not set again: 10, 20, 30 must survive the resize to give 0x0A141E.
  surface.Clear();
  const std::vector<PixelRect> damaged = surface.FinishFrame();
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].w * damaged[0].h, 30) << "the first frame after a resize is all new";
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(surface.Pixels()[i], 0x0A141Eu) << "pixel " << i << " lost the clear colour";
  }
}

// A negative size counts as zero, and clearing and finishing a frame must still work with no
// pixels.
TEST(SurfaceResize, ToNoAreaDrawsNothing) {
  Surface surface(4, 3);
  surface.Resize(0, -2);
  EXPECT_EQ(surface.Width(), 0);
  EXPECT_EQ(surface.Height(), 0);
  surface.Clear();
  surface.FinishFrame();
}

}  // namespace
}  // namespace platform::graphics
