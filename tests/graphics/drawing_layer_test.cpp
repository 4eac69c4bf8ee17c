// Loading through the drawing layer: locators, the load-time settings, and operations without a
// current surface.
#include "platform/graphics/drawing_layer.h"

#include <gtest/gtest.h>
#include <png.h>

#include "tests/graphics/image_fixtures.h"
#include "tests/graphics/png_fixtures.h"

namespace platform::graphics {
namespace {

// A 4 x 2 picture: black texels on the left half, magenta ones on the right.
std::vector<uint8_t> SheetPng() {
  graphics_test::PngRecipe recipe;
  recipe.width = 4;
  recipe.height = 2;
  recipe.rows = {0, 0, 0, 0, 0, 0, 255, 0, 255, 255, 0, 255,
                 0, 0, 0, 0, 0, 0, 255, 0, 255, 255, 0, 255};
  return graphics_test::EncodePng(recipe);
}

class DrawingLayerTest : public testing::Test {
 protected:
  // Registering hands the store a pointer and a size, so the PNG bytes must already be encoded
  // when this body runs; the initialiser list sees to that.
  DrawingLayerTest() : png_(SheetPng()), layer_(store_) {
    store_.Register("sheet", png_.data(), png_.size());
  }

  // Declaration order matters: members are built top to bottom and destroyed in reverse. layer_ is
  // constructed from store_, so it must come after it, and png_ outlives both.
  std::vector<uint8_t> png_;
  ResourceStore store_;
  DrawingLayer layer_;
};

TEST_F(DrawingLayerTest, LoadsFromEmbeddedEntriesAndRefusesWhatCannotBeRead) {
  const ImageRef image = layer_.LoadImage(EmbeddedLocator("sheet"), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->FrameWidth(), 4);
  EXPECT_EQ(image->FrameCount(), 1);
  EXPECT_EQ(layer_.LoadImage(EmbeddedLocator("missing"), 0), nullptr);
  EXPECT_EQ(layer_.LoadImage("/no/such/file.png", 0), nullptr);

  const uint8_t notPng[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  store_.Register("garbage", notPng, sizeof notPng);
  EXPECT_EQ(layer_.LoadImage(EmbeddedLocator("garbage"), 0), nullptr);

  // The arguments select 2 x 2 cells, starting at cell 1, one of them. Frame(0) is therefore the
  // right half of the sheet, whose first texel is magenta; frames count from the first cell
  // selected.
  const ImageRef cells = layer_.LoadAnimImage(EmbeddedLocator("sheet"), 2, 2, 1, 1, 0);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->Frame(0).levels[0].Texels()[0], 0xFFFF00FFu);
  // Two cells from cell 1 would need a cell 2, but the 4 x 2 sheet holds only cells 0 and 1, so
  // the whole load is refused.
  EXPECT_EQ(layer_.LoadAnimImage(EmbeddedLocator("sheet"), 2, 2, 1, 2, 0), nullptr);
}

TEST_F(DrawingLayerTest, MaskColourAndHandleAreFixedAtLoad) {
  layer_.SetMaskColor(255, 0, 255);
  layer_.SetAutoMidHandle(true);
  const ImageRef magentaMasked = layer_.LoadImage(EmbeddedLocator("sheet"), kMaskedImage);
  // Both settings change while the first image is still held. The checks on it below would fail if
  // an image looked them up later instead of keeping what was set when it was loaded.
  layer_.SetMaskColor(0, 0, 0);
  layer_.SetAutoMidHandle(false);
  const ImageRef blackMasked = layer_.LoadImage(EmbeddedLocator("sheet"), kMaskedImage);

  const auto alphaAt = [](const ImageRef& image, int x) {
    return image->Frame(0).levels[0].Texels()[x] >> 24;
  };
  EXPECT_EQ(alphaAt(magentaMasked, 0), 255u);
  EXPECT_EQ(alphaAt(magentaMasked, 3), 0u);
  EXPECT_EQ(alphaAt(blackMasked, 0), 0u);
  EXPECT_EQ(alphaAt(blackMasked, 3), 255u);
  EXPECT_EQ(magentaMasked->HandleX(), 2.0f);
  EXPECT_EQ(magentaMasked->HandleY(), 1.0f);
  EXPECT_EQ(blackMasked->HandleX(), 0.0f);
}

TEST_F(DrawingLayerTest, DrawsOnTheCurrentSurfaceOnly) {
  const ImageRef image = layer_.LoadImage(EmbeddedLocator("sheet"), 0);
  layer_.DrawImage(image, 0, 0, 0);  // no surface yet: nothing happens
  layer_.Clear();

  Surface surface(4, 2);
  layer_.SetCurrentSurface(&surface);
  // Channels are clamped to 0..255: 300 becomes 255 and -5 becomes 0, giving 0xFF0700.
  layer_.SetClearColor(300, 7, -5);
  layer_.Clear();
  layer_.SetTransform(0, 0.5f, 1);
  layer_.DrawImage(image, 0, 0, 0);
  surface.FinishFrame();
  // Half width: pixel 0 shows texel 1 (black), pixel 1 texel 3 (magenta); the rest is cleared.
  const uint32_t expected[] = {0x000000, 0xFF00FF, 0xFF0700, 0xFF0700};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(graphics_test::PixelAt(surface, x, 0), expected[x]) << "pixel " << x;
  }
  // The surface is a local that dies before the fixture's layer, so it is detached first.
  layer_.SetCurrentSurface(nullptr);
  EXPECT_EQ(layer_.CurrentSurface(), nullptr);
}

}  // namespace
}  // namespace platform::graphics
