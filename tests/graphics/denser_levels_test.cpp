// Images that carry paintings denser than their own size: which level a draw samples, how the
// denser pictures are cut into frames, and that drawing larger shows the denser texels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/draw_plan.h"
#include "platform/graphics/image_builder.h"
#include "platform/graphics/surface.h"
#include "tests/graphics/image_fixtures.h"

namespace {

using namespace platform::graphics;

std::vector<uint32_t> Numbered(int width, int height, int offset) {
  std::vector<uint32_t> texels;
  for (int k = 0; k < width * height; ++k) {
    texels.push_back(graphics_test::TexelColor(k + offset));
  }
  return texels;
}

Picture PictureOf(int width, int height, int offset) {
  return Picture{width, height, false, Numbered(width, height, offset)};
}

// A 4 x 2 picture of two 2 x 2 cells, with its 2x and 4x paintings (densest first).
ImageRef SheetWithDenser(std::vector<int> densities, uint32_t flags = kMipMappedImage) {
  std::vector<DenserPicture> denser;
  for (const int density : densities) {
    denser.push_back({density, PictureOf(4 * density, 2 * density, 100 * density)});
  }
  return BuildImage(PictureOf(4, 2, 0), CellSelection{2, 2, 0, 2}, LoadSettings{flags, {}, false},
                    std::move(denser));
}

TEST(DenserLevels, FramesCarryTheDenserCellsAboveTheirOwn) {
  const ImageRef image = SheetWithDenser({4, 2});
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->FrameWidth(), 2);
  EXPECT_EQ(image->DenserLevels(), 2);
  EXPECT_EQ(image->MaxLevel(), 1);  // 2x2 halves to 1x1 below the frame's own size
  const ImageFrame& second = image->Frame(1);
  ASSERT_EQ(second.levels.size(), 4u);
  EXPECT_EQ(second.reference, 2);
  EXPECT_EQ(second.levels[0].Width(), 8);
  EXPECT_EQ(second.levels[1].Width(), 4);
  // Frame 1 is the right-hand cell in every painting: texel (0, 0) of it is column 2 x density.
  EXPECT_EQ(second.levels[0].Row(0)[0], graphics_test::TexelColor(400 + 8));
  EXPECT_EQ(second.levels[1].Row(0)[0], graphics_test::TexelColor(200 + 4));
  EXPECT_EQ(second.levels[2].Row(0)[0], graphics_test::TexelColor(2));
}

TEST(DenserLevels, APaintingOfTheWrongSizeIsLeftOut) {
  std::vector<DenserPicture> denser;
  denser.push_back({2, PictureOf(8, 3, 0)});  // not 2 x (4 x 2)
  denser.push_back({1, PictureOf(4, 2, 0)});  // not denser at all
  const ImageRef image =
      BuildImage(PictureOf(4, 2, 0), CellSelection{2, 2, 0, 2}, LoadSettings{}, std::move(denser));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->DenserLevels(), 0);
  EXPECT_EQ(image->Frame(0).levels.size(), 1u);
}

TEST(DenserLevels, DenserPaintingsAreMaskedToo) {
  std::vector<DenserPicture> denser;
  Picture dense = PictureOf(8, 4, 0);
  dense.texels[0] = 0xFFFF00FF;
  denser.push_back({2, std::move(dense)});
  const ImageRef image =
      BuildImage(PictureOf(4, 2, 0), CellSelection{2, 2, 0, 2},
                 LoadSettings{kMaskedImage, Rgb{255, 0, 255}, false}, std::move(denser));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Frame(0).levels[0].Row(0)[0] >> 24, 0u);
  EXPECT_FALSE(image->Frame(0).opaque);
}

TEST(DenserLevels, TheDrawnScalePicksTheLevel) {
  const ImageRef sheet = SheetWithDenser({4, 2});
  const ImageRef plain = SheetWithDenser({});
  struct Case {
    const ImageRef* image;
    float scaleX, scaleY;
    int level;
  };
  const Case cases[] = {
      {&sheet, 1.0f, 1.0f, 2},   // its own size: the frame itself, as without denser paintings
      {&sheet, 0.5f, 0.5f, 3},   // smaller: the halved copy below it
      {&sheet, 0.4f, 1.0f, 2},   // the larger scale decides
      {&sheet, 1.01f, 0.3f, 1},  // a little larger: the 2x painting
      {&sheet, 2.0f, 2.0f, 1},   // exactly its scale
      {&sheet, -2.5f, 1.0f, 0},  // beyond it: the 4x painting, mirrored or not
      {&sheet, 9.0f, 9.0f, 0},   // beyond every painting: the densest there is
      {&plain, 3.0f, 3.0f, 0},   // nothing denser: enlarged as before
      {&plain, 0.5f, 0.5f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelFor((*c.image)->Frame(0), c.scaleX, c.scaleY), c.level)
        << c.scaleX << " x " << c.scaleY;
  }
}

TEST(DenserLevels, APaintingMadeForTheScreenIsPickedAtItsOwnScale) {
  // 1920 x 1080 over an 800 x 600 frame: 2.4 x 1.8, scales that single precision rounds upwards.
  ImageFrame frame;
  frame.levels.emplace_back(1920, 1080);
  frame.levels.emplace_back(800, 600);
  frame.levels.emplace_back(400, 300);
  frame.reference = 1;
  EXPECT_EQ(LevelFor(frame, 1920.0f / 800.0f, 1080.0f / 600.0f), 0);
  EXPECT_EQ(LevelFor(frame, 1.0f, 1.0f), 1);
  EXPECT_EQ(LevelFor(frame, 0.5f, 0.5f), 2);
}

TEST(DenserLevels, DrawingLargerShowsTheDenserTexels) {
  // Frame 0 drawn at 4 times its size, unfiltered: each pixel is one texel of the 4x painting,
  // which the 2 x 2 frame enlarged could never show (it has four texels, the painting 64).
  const ImageRef image = SheetWithDenser({4, 2}, 0);
  Surface surface(8, 8);
  surface.SetTransform(0.0f, 4.0f, 4.0f);
  surface.DrawImage(image, 0.0f, 0.0f, 0);
  surface.FinishFrame();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(graphics_test::PixelAt(surface, x, y),
                graphics_test::TexelColor(400 + y * 16 + x) & 0xFFFFFF)
          << x << ", " << y;
    }
  }
}

}  // namespace
