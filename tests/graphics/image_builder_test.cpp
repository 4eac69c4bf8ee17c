// Preparing pictures at load: the mask and its colour fill, cutting into cells, halved copies.
#include "platform/graphics/image_builder.h"

#include <gtest/gtest.h>

#include "tests/graphics/image_fixtures.h"

namespace platform::graphics {
namespace {

using graphics_test::ImageRecipe;
using graphics_test::MakeImage;

constexpr uint32_t kMagenta = 0xFFFF00FF;

uint32_t Opaque(uint8_t r, uint8_t g, uint8_t b) {
  // Two channels are widened before shifting so that the work is done in unsigned 32 bits; blue
  // needs no shift.
  return 0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

TEST(ImageBuilder, MaskedTexelsBecomeTransparentWithTheRoundedMeanOfTheirNeighbours) {
  ImageRecipe recipe;
  recipe.width = recipe.height = 3;
  // Three texels match the mask: the top left corner, the centre and the middle of the right edge.
  // They touch one another, which shows that masked neighbours are left out of the mean. The
  // centre has six others around it, diagonals included: red is (10 + 100 + 0 + 1 + 2 + 255) / 6 =
  // 61.3, rounded to 61.
  recipe.texels = {kMagenta, Opaque(10, 20, 30), Opaque(100, 0, 0), Opaque(0, 50, 0),     kMagenta,
                   kMagenta, Opaque(1, 1, 1),    Opaque(2, 2, 2),   Opaque(255, 255, 255)};
  recipe.flags = kMaskedImage;
  recipe.maskColor = Rgb{255, 0, 255};
  const ImageRef image = MakeImage(recipe);
  ASSERT_NE(image, nullptr);
  // Masked texels have alpha 0 but still carry a colour. Halving averages each channel on its own,
  // so leaving magenta in them would tint the edges of the smaller copies.
  const std::vector<uint32_t> expected = {
      0x0005230F,       Opaque(10, 20, 30), Opaque(100, 0, 0),  // (5, 35, 15) from 2 neighbours
      Opaque(0, 50, 0), 0x003D3730,         0x005C4548,         // (61, 55, 48) and (92, 69, 72)
      Opaque(1, 1, 1),  Opaque(2, 2, 2),    Opaque(255, 255, 255)};
  EXPECT_EQ(image->Frame(0).levels[0].Texels(), expected);
  EXPECT_FALSE(image->Frame(0).opaque);
}

TEST(ImageBuilder, MaskLeavesPicturesWithAlphaAndUnmaskedPicturesAlone) {
  ImageRecipe withAlpha;
  // The colour equals the mask exactly, but the picture brings its own alpha, so neither the
  // colour nor the alpha of 200 may change.
  withAlpha.texels = {0xC8FF00FF};
  withAlpha.hasAlpha = true;
  withAlpha.flags = kMaskedImage;
  withAlpha.maskColor = Rgb{255, 0, 255};
  EXPECT_EQ(MakeImage(withAlpha)->Frame(0).levels[0].Texels()[0], 0xC8FF00FFu);

  // The copy keeps the magenta mask colour. With the flag cleared, that colour alone must not
  // trigger masking.
  ImageRecipe unmasked = withAlpha;
  unmasked.hasAlpha = false;
  unmasked.texels = {kMagenta};
  unmasked.flags = 0;
  EXPECT_EQ(MakeImage(unmasked)->Frame(0).levels[0].Texels()[0], kMagenta);
  EXPECT_TRUE(MakeImage(unmasked)->Frame(0).opaque);

  ImageRecipe allMask = unmasked;
  allMask.flags = kMaskedImage;
  EXPECT_EQ(MakeImage(allMask)->Frame(0).levels[0].Texels()[0], 0u);  // no neighbours: black
}

TEST(ImageBuilder, CutsCellsRowByRowFromTheTopLeft) {
  // 5 x 4 picture, 2 x 2 cells: 2 columns (the fifth texel column is left over), 2 rows.
  ImageRecipe recipe;
  recipe.width = 5;
  recipe.height = 4;
  for (int i = 0; i < 20; ++i) {
    // Texel i sits at column i % 5, row i / 5, so its colour identifies its place in the picture.
    recipe.texels.push_back(graphics_test::TexelColor(i));
  }
  recipe.cellWidth = recipe.cellHeight = 2;
  recipe.first = 1;
  recipe.count = 3;
  const ImageRef image = MakeImage(recipe);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->FrameCount(), 3);
  // Top-left texel of cells 1, 2, 3: picture texels (2,0), (0,2), (2,2).
  const int topLeft[] = {2, 10, 12};
  for (int k = 0; k < 3; ++k) {
    // The second row of a cell begins 5 texels further on, the width of the picture, not 4, the
    // width covered by whole cells. Cell 1 is thus texels 2, 3, 7 and 8.
    EXPECT_EQ(image->Frame(k).levels[0].Texels(),
              (std::vector<uint32_t>{recipe.texels[topLeft[k]], recipe.texels[topLeft[k] + 1],
                                     recipe.texels[topLeft[k] + 5], recipe.texels[topLeft[k] + 6]}))
        << "frame " << k;
  }
}

TEST(ImageBuilder, RefusesCellSelectionsThatDoNotFit) {
  const Picture picture{6, 4, false, std::vector<uint32_t>(24, 0xFF000000)};
  struct Selection {
    CellSelection cells;
    bool fits;
  };
  // 2 x 2 cells: 3 x 2 = 6 of them.
  const Selection selections[] = {
      {{2, 2, 0, 6}, true},   {{2, 2, 5, 1}, true},  {{2, 2, 5, 2}, false}, {{2, 2, 0, 7}, false},
      {{2, 2, -1, 2}, false}, {{2, 2, 0, 0}, false}, {{0, 2, 0, 1}, false}, {{2, -2, 0, 1}, false},
      {{7, 2, 0, 1}, false},  {{6, 4, 0, 1}, true}};
  // Valid cells are 0 to 5, so first + count may reach 6 but not pass it: 5 and 1 fits, 5 and 2
  // does not. Empty, negative and wider-than-picture cells are refused too, while a cell as large
  // as the picture is accepted.
  for (const Selection& s : selections) {
    EXPECT_EQ(BuildImage(picture, s.cells, LoadSettings{}) != nullptr, s.fits)
        << s.cells.cellWidth << "x" << s.cells.cellHeight << " first " << s.cells.first << " count "
        << s.cells.count;
  }
}

TEST(ImageBuilder, HandleIsCentredOnlyWhenAskedFor) {
  ImageRecipe recipe;
  recipe.width = 7;
  recipe.height = 4;
  recipe.texels.assign(28, 0xFF000000);
  EXPECT_EQ(MakeImage(recipe)->HandleX(), 0.0f);
  recipe.centredHandle = true;
  // Half of 7 keeps its fraction, so the handle can lie in the middle of a texel.
  EXPECT_EQ(MakeImage(recipe)->HandleX(), 3.5f);
  EXPECT_EQ(MakeImage(recipe)->HandleY(), 2.0f);
}

TEST(ImageBuilder, MipLevelsHalvePerFrameDownToOneTexel) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  };
  // Each side is halved and rounded down, but never below 1, until both are 1. From 5 x 3 the next
  // sizes are 2 x 1 and 1 x 1: the width goes on shrinking after the height has reached its end.
  const Case cases[] = {{36, 36, {{36, 36}, {18, 18}, {9, 9}, {4, 4}, {2, 2}, {1, 1}}},
                        {5, 3, {{5, 3}, {2, 1}, {1, 1}}},
                        {1, 1, {{1, 1}}}};
  for (const Case& c : cases) {
    ImageRecipe recipe;
    recipe.width = c.width;
    recipe.height = c.height;
    recipe.texels.assign(c.width * c.height, 0xFF102030);
    recipe.flags = kMipMappedImage;
    const ImageRef image = MakeImage(recipe);
    const auto& levels = image->Frame(0).levels;
    // Fatal, because the loop below uses the same index for the expected sizes and would run past
    // their end if there were extra levels.
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      EXPECT_EQ(levels[l].Width(), c.sizes[l].first);
      EXPECT_EQ(levels[l].Height(), c.sizes[l].second);
      // The mean of a single colour is that colour. The last texel is checked because that is
      // where the leftover odd row and column end up.
      EXPECT_EQ(levels[l].Texels().back(), 0xFF102030u);
    }
  }
}

TEST(ImageBuilder, HalvingAveragesBlocksAndKeepsOddEdges) {
  // 3 x 2 halves to 1 x 1: the mean of all six, rounded; each channel on its own.
  const TexelGrid grid(3, 2,
                       {0x00000000, 0x0A0A0A0A, 0x14141414, 0xFF1E1E1E, 0x28282828, 0x33333333});

  // alpha: (0+10+20+255+40+51) = 376 -> 62.67 -> 63; others: (0+10+20+30+40+51) = 151 -> 25.17
  EXPECT_EQ(HalveGrid(grid).Texels(), std::vector<uint32_t>{0x3F191919});

  // Cells of a sheet halve on their own: a red cell beside a blue one stays pure red.
  ImageRecipe sheet;
  sheet.width = 8;
  sheet.height = 4;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      sheet.texels.push_back(x < 4 ? 0xFFFF0000 : 0xFF0000FF);
    }
  }
  // Each 4 x 4 cell halves to 2 x 2 and then 1 x 1. Halving the whole 8 x 4 sheet instead would
  // end in one texel mixing red and blue.
  sheet.cellWidth = sheet.cellHeight = 4;
  sheet.count = 2;
  sheet.flags = kMipMappedImage;
  const ImageRef image = MakeImage(sheet);
  for (const TexelGrid& level : image->Frame(0).levels) {
    for (const uint32_t texel : level.Texels()) {
      EXPECT_EQ(texel, 0xFFFF0000u);
    }
  }
}

}  // namespace
}  // namespace platform::graphics
