// A surface drawing straight into memory it was lent (the image a window system reads): the same
// frames as in memory of its own, in that memory, and its pixels kept when it takes them back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/surface.h"
#include "tests/graphics/image_fixtures.h"

namespace platform::graphics {
namespace {

using graphics_test::ImageRecipe;
using graphics_test::MakeImage;

// A frame of a clear and one moving 2 x 2 picture.
void DrawFrame(Surface& surface, const ImageRef& image, int step) {
  surface.SetClearColor(0, 40, 80);
  surface.Clear();
  surface.DrawImage(image, 3.0f + step, 2.0f + step / 2, 0);
}

TEST(SurfaceLentPixels, DrawsTheSameFramesIntoTheLentMemoryAndKeepsThemWhenTakenBack) {
  ImageRecipe recipe;
  recipe.width = recipe.height = 2;
  recipe.texels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  const ImageRef image = MakeImage(recipe);
  constexpr int kWidth = 16, kHeight = 9;
  Surface own(kWidth, kHeight);
  Surface lent(kWidth, kHeight);
  std::vector<uint32_t> memory(kWidth * kHeight, 0xDEADBEEF);

  for (int step = 0; step < 8; ++step) {
    if (step == 3) {
      // Lent in the middle of a run: what it showed moves into the memory.
      lent.LendPixels(memory.data(), false);
      ASSERT_EQ(lent.Pixels(), memory.data());
      ASSERT_EQ(memory, std::vector<uint32_t>(own.Pixels(), own.Pixels() + memory.size()));
    }
    DrawFrame(own, image, step);
    DrawFrame(lent, image, step);
    own.FinishFrame();
    lent.FinishFrame();
    ASSERT_EQ(std::vector<uint32_t>(lent.Pixels(), lent.Pixels() + memory.size()),
              std::vector<uint32_t>(own.Pixels(), own.Pixels() + memory.size()))
        << "step " << step;
  }

  const std::vector<uint32_t> shown = memory;
  lent.ReclaimPixels(memory.data());
  EXPECT_NE(lent.Pixels(), memory.data());
  EXPECT_EQ(std::vector<uint32_t>(lent.Pixels(), lent.Pixels() + memory.size()), shown);
  memory.assign(memory.size(), 0);
  DrawFrame(lent, image, 8);
  lent.FinishFrame();
  EXPECT_EQ(memory, std::vector<uint32_t>(memory.size(), 0)) << "drawn into memory given back";
}

TEST(SurfaceLentPixels, BlackMemoryLentToABlankSurfaceIsTakenAsItIs) {
  std::vector<uint32_t> memory(12, 0xABCDEF);
  Surface blank(4, 3);
  blank.LendPixels(memory.data(), true);
  EXPECT_EQ(memory, std::vector<uint32_t>(12, 0xABCDEF)) << "the lender said it was black";

  Surface drawn(4, 3);
  drawn.SetClearColor(1, 2, 3);
  drawn.Clear();
  drawn.FinishFrame();
  drawn.LendPixels(memory.data(), true);
  EXPECT_EQ(memory, std::vector<uint32_t>(12, 0x010203)) << "a drawn surface's pixels are copied";
}

TEST(SurfaceLentPixels, ResizeGivesTheMemoryBackAndALaterReclaimDoesNothing) {
  Surface surface(4, 3);
  std::vector<uint32_t> memory(12, 0);
  surface.LendPixels(memory.data(), true);
  surface.Resize(5, 5);
  EXPECT_NE(surface.Pixels(), memory.data());
  surface.ReclaimPixels(memory.data());
  surface.SetClearColor(255, 255, 255);
  surface.Clear();
  surface.FinishFrame();
  EXPECT_EQ(surface.Pixels()[24], 0xFFFFFFu);
  EXPECT_EQ(memory, std::vector<uint32_t>(12, 0));
}

}  // namespace
}  // namespace platform::graphics
