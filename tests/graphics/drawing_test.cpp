// Exact pixels of single draws: the mapping formula, sampling, blending, tiling, and the draws that
// must do nothing. Each check runs on the fast paths and on the plain per-pixel path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>

#include "platform/graphics/draw_plan.h"
#include "platform/graphics/surface.h"
#include "tests/graphics/image_fixtures.h"

namespace platform::graphics {
namespace {

using graphics_test::ImageRecipe;
using graphics_test::MakeImage;
using graphics_test::PixelAt;
using graphics_test::TexelColor;

// Renders one frame both ways and checks they agree; returns the fast one.
std::vector<uint32_t> Render(int width, int height, const std::function<void(Surface&)>& draw) {
  // Indexed by the bool below: slot 0 holds the fast result, slot 1 the plain one.
  std::vector<uint32_t> results[2];
  for (const bool plain : {false, true}) {
    // Each pass gets a fresh surface, so the callback runs twice and has to set every colour,
    // transform and blend it relies on itself. Nothing carries over from the first pass.
    Surface surface(width, height);
    surface.SetPlainRendering(plain);
    draw(surface);
    surface.FinishFrame();
    results[plain].assign(surface.Pixels(), surface.Pixels() + width * height);
  }
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
  // returns void. A mismatch is reported and the caller still gets a frame to check.
  EXPECT_EQ(results[0], results[1]) << "fast paths and plain path differ";
  return results[0];
}

// Gives texel (x, y) the colour numbered y * width + x, so a pixel's colour tells which texel it
// was sampled from.
ImageRef NumberedImage(int width, int height, bool centred = false, uint32_t flags = 0) {
  ImageRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  for (int k = 0; k < width * height; ++k) {
    recipe.texels.push_back(TexelColor(k));
  }
  recipe.centredHandle = centred;
  recipe.flags = flags;
  return MakeImage(recipe);
}

struct MappingCase {
  std::string name;
  int width, height;
  bool centred;
  float x, y, rotation, scaleX, scaleY;
  std::vector<std::tuple<int, int, int>> drawn;  // pixel x, pixel y, texel index
};

TEST(Drawing, PixelCentresMapIntoTheFrameByTheDrawFormula) {
  // A pixel is drawn when its centre, taken back through the transform, falls inside the frame. In
  // "fractional" the handle is at x 3.4: the centre of pixel 3 gives 3.5 - 3.4 = 0.1, texel 0.
  // Vertically, row 1 gives 1.5 - 1.6 = -0.1, outside, so drawing starts at row 2. In "mirrored",
  // pixel 2 gives (2.5 - 3) / -1 = 0.5, texel 0, and pixel 1 gives 1.5, texel 1, so the picture
  // runs leftwards from its handle.
  const MappingCase cases[] = {
      {"identity", 2, 2, false, 3, 1, 0, 1, 1, {{3, 1, 0}, {4, 1, 1}, {3, 2, 2}, {4, 2, 3}}},
      {"fractional",
       2,
       2,
       false,
       3.4f,
       1.6f,
       0,
       1,
       1,
       {{3, 2, 0}, {4, 2, 1}, {3, 3, 2}, {4, 3, 3}}},
      {"scale 2 x 3",
       2,
       1,
       false,
       1,
       1,
       0,
       2,
       3,
       {{1, 1, 0},
        {2, 1, 0},
        {3, 1, 1},
        {4, 1, 1},
        {1, 2, 0},
        {2, 2, 0},
        {3, 2, 1},
        {4, 2, 1},
        {1, 3, 0},
        {2, 3, 0},
        {3, 3, 1},
        {4, 3, 1}}},
      {"mirrored", 2, 1, false, 3, 0, 0, -1, 1, {{1, 0, 1}, {2, 0, 0}}},
      {"quarter turn clockwise", 2, 1, false, 3, 3, 90, 1, 1, {{2, 3, 0}, {2, 4, 1}}},
      {"three quarter turn", 2, 1, false, 3, 3, -90, 1, 1, {{3, 2, 0}, {3, 1, 1}}},
      {"centred handle", 2, 2, true, 3, 3, 0, 1, 1, {{2, 2, 0}, {3, 2, 1}, {2, 3, 2}, {3, 3, 3}}},
      {"half turn about the handle",
       2,
       2,
       true,
       3,
       3,
       180,
       1,
       1,
       {{2, 2, 3}, {3, 2, 2}, {2, 3, 1}, {3, 3, 0}}},
      {"hanging off the top left", 2, 2, false, -1, -1, 0, 1, 1, {{0, 0, 3}}},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageRef image = NumberedImage(c.width, c.height, c.centred);
    const std::vector<uint32_t> pixels = Render(6, 6, [&](Surface& s) {
      s.Clear();
      s.SetTransform(c.rotation, c.scaleX, c.scaleY);
      s.DrawImage(image, c.x, c.y, 0);
    });
    // The whole 6 x 6 frame is compared, so a pixel drawn outside the listed ones fails as surely
    // as a missing one.
    std::vector<uint32_t> expected(36, 0);
    for (const auto& [x, y, texel] : c.drawn) {
      // Surface pixels are compared without alpha, so the top byte of the texel colour is masked
      // off.
      expected[y * 6 + x] = TexelColor(texel) & 0xFFFFFF;
    }
    EXPECT_EQ(pixels, expected);
  }
}

TEST(Drawing, MaskBlendingWritesOpaqueWhereAlphaReachesHalf) {
  struct Case {
    uint8_t texelAlpha;
    float surfaceAlpha;
    bool written;
  };
  // The product of both alphas, taken as fractions, must reach 0.5. 127/255 is 0.498 and leaves
  // the pixel alone, 128/255 is 0.502 and writes it, and exactly 0.5 still counts. The outcome is
  // all or nothing: no case expects a mixture.
  const Case cases[] = {{127, 1.0f, false},         {128, 1.0f, true}, {255, 128 / 255.0f, true},
                        {255, 127 / 255.0f, false}, {255, 0.5f, true}, {0, 1.0f, false},
                        {255, 0.0f, false}};
  for (const Case& c : cases) {
    ImageRecipe recipe;
    // The alpha is widened to 32 unsigned bits before the shift; a uint8_t would be promoted to
    // int, where 255 << 24 does not fit.
    recipe.texels = {uint32_t{c.texelAlpha} << 24 | 0x00C86400};
    recipe.hasAlpha = true;
    const ImageRef image = MakeImage(recipe);
    const std::vector<uint32_t> pixels = Render(1, 1, [&](Surface& s) {
      // A blue background that shares no channel with the texel (200, 100, 0) makes written and
      // untouched pixels easy to tell apart.
      s.SetClearColor(0, 0, 100);
      s.Clear();
      s.SetAlpha(c.surfaceAlpha);
      s.DrawImage(image, 0, 0, 0);
    });
    EXPECT_EQ(pixels[0], c.written ? 0xC86400u : 0x000064u)
        << "texel alpha " << int{c.texelAlpha} << ", surface alpha " << c.surfaceAlpha;
  }
}

TEST(Drawing, AlphaBlendingMixesByTheProductOfBothAlphas) {
  struct Case {
    uint32_t texel;
    float surfaceAlpha;
    uint32_t expected;  // over 0x000064
  };
  // For weight 128, red is 200 * 128 / 255 = 100, green 100 * 128 / 255 = 50, and the blue beneath
  // keeps 100 * 127 / 255 = 50. The second case reaches the same weight through the texel's alpha
  // instead of the surface's. A NaN surface alpha must leave the background as it was.
  const Case cases[] = {{0xFFC86400, 128 / 255.0f, 0x643232},  // weight 128: (100, 50, 50)
                        {0x80C86400, 1.0f, 0x643232},
                        {0xFFC86400, 1.0f, 0xC86400},
                        {0x00C86400, 1.0f, 0x000064},
                        {0xFFC86400, std::numeric_limits<float>::quiet_NaN(), 0x000064}};
  for (const Case& c : cases) {
    ImageRecipe recipe;
    recipe.texels = {c.texel};
    recipe.hasAlpha = true;
    const ImageRef image = MakeImage(recipe);
    const std::vector<uint32_t> pixels = Render(1, 1, [&](Surface& s) {
      s.SetClearColor(0, 0, 100);
      s.Clear();
      // Without this call the surface uses the mask rule of the previous test, which never mixes
      // colours.
      s.SetBlend(BlendMode::kAlpha);
      s.SetAlpha(c.surfaceAlpha);
      s.DrawImage(image, 0, 0, 0);
    });
    EXPECT_EQ(pixels[0], c.expected) << std::hex << c.texel << " alpha " << c.surfaceAlpha;
  }
}

TEST(Drawing, BilinearSamplesBetweenTexelCentresAndClampsAtTheEnds) {
  ImageRecipe recipe;
  recipe.width = 2;
  recipe.texels = {0xFF000000, 0xFFFFFFFF};
  recipe.flags = kFilteredImage;
  const ImageRef image = MakeImage(recipe);
  const std::vector<uint32_t> pixels = Render(8, 1, [&](Surface& s) {
    s.SetTransform(0, 4, 1);
    s.DrawImage(image, 0, 0, 0);
  });
  // Pixel x samples at (x + 0.5) / 4 - 0.5, measured from the centre of texel 0. Pixel 2 gives
  // 0.125, so 255 * 0.125 rounds to 32; pixel 3 gives 0.375, or 96. Pixels 0 and 1 fall below 0
  // and pixels 6 and 7 above 1, where the end texel is held instead of blending with something
  // outside.
  const uint32_t grays[] = {0, 0, 32, 96, 159, 223, 255, 255};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pixels[x], grays[x] * 0x010101u) << "pixel " << x;
  }
}

TEST(Drawing, FilteredSamplingNeverReadsANeighbouringCell) {
  // A 2 x 2 sheet of solid 3 x 3 cells.
  const uint32_t cellColors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  ImageRecipe recipe;
  recipe.width = recipe.height = 6;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Integer division turns the texel position into a cell number: texel (4, 1) has 1 / 3 = 0
      // and 4 / 3 = 1, so it belongs to cell 1, the green one.
      recipe.texels.push_back(cellColors[(y / 3) * 2 + x / 3]);
    }
  }
  recipe.cellWidth = recipe.cellHeight = 3;
  recipe.count = 4;
  recipe.flags = kFilteredImage | kMipMappedImage;
  recipe.centredHandle = true;
  const ImageRef image = MakeImage(recipe);
  for (int frame = 0; frame < 4; ++frame) {
    for (const float rotation : {0.0f, 33.0f}) {
      // 3.7 enlarges the full-size cell, where sampling near an edge would reach into the next
      // cell if it were not clamped. 0.6 is small enough to use the halved copy, which must not
      // have mixed cells either.
      for (const float scale : {3.7f, 0.6f}) {
        const std::vector<uint32_t> pixels = Render(16, 16, [&](Surface& s) {
          s.SetTransform(rotation, scale, scale);
          s.DrawImage(image, 8, 8, frame);
        });
        int drawn = 0;
        for (const uint32_t pixel : pixels) {
          if (pixel != 0) {
            // Exact equality works because each cell is one solid colour: any share of a
            // neighbour, or of the background, would change the value.
            EXPECT_EQ(pixel, cellColors[frame] & 0xFFFFFF);
            ++drawn;
          }
        }
        // Guards the loop above, which would pass without checking anything if the frame came out
        // black.
        EXPECT_GT(drawn, 0) << "frame " << frame << " rotation " << rotation;
      }
    }
  }
}

// Turned filtered draws skip the pixels whose texels all lack alpha: a small island off the
// centre of a transparent picture, at any angle, scale and mip level, comes out as the plain path
// draws it, and so does a picture with no alpha at all (nothing).
TEST(Drawing, TurnedDrawsOfMostlyTransparentPicturesMatchThePlainPath) {
  for (const bool empty : {false, true}) {
    ImageRecipe recipe;
    recipe.width = 16;
    recipe.height = 12;
    for (int y = 0; y < recipe.height; ++y) {
      for (int x = 0; x < recipe.width; ++x) {
        // The island covers columns 11 and 12, which fall into different 2 x 2 blocks when halved.
        // Each of those blocks has two opaque and two clear texels, so the first halved copy has
        // alphas of about half there, not just 0 and 255.
        const bool island = !empty && x >= 11 && x <= 12 && y >= 2 && y <= 3;
        recipe.texels.push_back(island ? 0xFFFFFFFFu : 0x00000000u);
      }
    }
    recipe.hasAlpha = true;
    recipe.centredHandle = true;
    recipe.flags = kFilteredImage | kMipMappedImage;
    const ImageRef image = MakeImage(recipe);
    // Summed over the 25 frames of one picture, so a single frame may stay black without failing
    // the test.
    int lit = 0;
    for (const float rotation : {7.0f, 45.0f, 100.0f, 211.0f, 333.0f}) {
      for (const float scale : {0.3f, 0.6f, 1.0f, 2.5f, 6.0f}) {
        const std::vector<uint32_t> pixels = Render(60, 50, [&](Surface& surface) {
          // The negative vertical scale mirrors the picture and the factor 0.8 makes the scales
          // unequal, so the turned outline is not merely a rotated copy of the original shape.
          surface.SetTransform(rotation, scale, -scale * 0.8f);
          surface.DrawImage(image, 30.3f, 24.7f, 0);
          // The second draw overlaps the same frame with the other blend mode, so both modes are
          // compared in every combination of angle and scale.
          surface.SetBlend(BlendMode::kAlpha);
          surface.SetAlpha(0.6f);
          surface.DrawImage(image, 20.6f, 30.2f, 0);
        });
        for (const uint32_t pixel : pixels) {
          lit += pixel != 0 ? 1 : 0;
        }
      }
    }
    // Render only proves that both paths agree, which two black frames would do as well. This
    // checks that the island was really drawn, and that the empty picture was not.
    EXPECT_EQ(lit > 0, !empty);
  }
}

TEST(Drawing, MipLevelFollowsTheLargerScale) {
  struct Case {
    float scaleX, scaleY;
    int maxLevel, level;
  };
  // The expected levels match the negated base-2 logarithm of the larger scale, rounded to the
  // nearest whole number and kept within 0 and maxLevel. 0.7 gives 0.51, so level 1; 0.75 gives
  // 0.42, so level 0, even though the other scale is 0.5. 0.01 would give about 7 and is held at
  // 3. Zero scales, which have no logarithm, give level 0.
  const Case cases[] = {{1, 1, 5, 0},         {2, 0.1f, 5, 0},     {0.5f, 0.5f, 5, 1},
                        {0.7f, 0.2f, 5, 1},   {0.75f, 0.5f, 5, 0}, {0.25f, -0.1f, 5, 2},
                        {0.01f, 0.01f, 3, 3}, {0.5f, 0.5f, 0, 0},  {0, 0, 5, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(MipLevelFor(c.scaleX, c.scaleY, c.maxLevel), c.level)
        << c.scaleX << " x " << c.scaleY << " max " << c.maxLevel;
  }
}

TEST(Drawing, DrawingSmallerSamplesTheHalvedCopy) {
  // Gray levels 10 * index over a 4 x 4 frame; at half size each pixel lands on texel (1 + 2i, 1 +
  // 2j) of the frame, or on the mean of its 2 x 2 block when mip-mapped.
  for (const bool mipMapped : {false, true}) {
    ImageRecipe recipe;
    recipe.width = recipe.height = 4;
    for (int k = 0; k < 16; ++k) {
      // Multiplying by 0x010101 copies the gray into all three channels. The largest is 10 * 15 =
      // 150, so no channel carries into the next.
      recipe.texels.push_back(0xFF000000u | static_cast<uint32_t>(10 * k) * 0x010101u);
    }
    recipe.flags = mipMapped ? uint32_t{kMipMappedImage} : 0u;
    const ImageRef image = MakeImage(recipe);
    const std::vector<uint32_t> pixels = Render(2, 2, [&](Surface& s) {
      s.SetTransform(0, 0.5f, 0.5f);
      s.DrawImage(image, 0, 0, 0);
    });
    // Mip-mapped, pixel 0 is the mean of grays 0, 10, 40 and 50, which is 25. Otherwise its centre
    // maps to 0.5 / 0.5 = 1 on both axes, which is texel 5 with gray 50.
    const std::vector<uint32_t> expected = mipMapped ? std::vector<uint32_t>{25, 45, 105, 125}
                                                     : std::vector<uint32_t>{50, 70, 130, 150};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pixels[i], expected[i] * 0x010101u) << (mipMapped ? "mip-mapped" : "plain");
    }
  }
}

TEST(Drawing, TilesRepeatFromTheHandleAndIgnoreTheTransform) {
  struct Case {
    bool centred;
    float x;
    int firstColumnTexel;  // texel column of pixel column 0
  };
  // Pixel 0 has its centre at 0.5. With a centred handle the texel position is 0.5 + 1 = 1.5,
  // column 1. At x 0.6 it is -0.1, which must wrap to column 1 rather than stick at 0. At x -7 it
  // is 7.5, and 7 mod 2 is again 1.
  const Case cases[] = {{true, 0.0f, 1}, {false, 0.0f, 0}, {false, 0.6f, 1}, {false, -7.0f, 1}};
  for (const Case& c : cases) {
    const ImageRef image = NumberedImage(2, 2, c.centred);
    const std::vector<uint32_t> pixels = Render(5, 3, [&](Surface& s) {
      // A turn and a threefold scale that would ruin the pattern if tiling took any notice of
      // them.
      s.SetTransform(45, 3, 3);
      s.TileImage(image, c.x, 0, 0);
    });
    // y is 0 in every case, so only the centred handle, one texel down, shifts the rows.
    const int firstRowTexel = c.centred ? 1 : 0;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        const int texel = ((y + firstRowTexel) % 2) * 2 + (x + c.firstColumnTexel) % 2;
        EXPECT_EQ(pixels[y * 5 + x], TexelColor(texel) & 0xFFFFFF)
            << "x " << c.x << " centred " << c.centred << " at " << x << "," << y;
      }
    }
  }
}

TEST(Drawing, StretchedPictureOnAnOddHeightLeavesTheLastRowToTheTiles) {
  const int width = 200, height = 151;
  ImageRecipe photo;
  photo.width = 800;
  photo.height = 600;
  for (int k = 0; k < 800 * 600; ++k) {
    // Red is constant and only blue varies, staying below 200. The checks can then recognise the
    // picture by its red channel, whatever blue the filter produces.
    photo.texels.push_back(0xFF800000u | static_cast<uint32_t>(k % 200));
  }
  photo.flags = kFilteredImage;
  photo.centredHandle = true;
  const ImageRef picture = MakeImage(photo);
  ImageRecipe tile;
  tile.texels = {0xFF00FF00};
  const ImageRef green = MakeImage(tile);

  const std::vector<uint32_t> pixels = Render(width, height, [&](Surface& s) {
    s.Clear();
    s.TileImage(green, 0, 0, 0);
    s.SetTransform(0, width / 800.0f, height / 600.0f);
    // height / 2 is integer division, so the centre is placed at 75, not 75.5. The picture is 151
    // rows high and spans -0.5 to 150.5. The last row's centre, 150.5, lies exactly on the far
    // edge, which does not belong to the picture, so the green tile stays visible there. Row 149,
    // centred at 149.5, is covered.
    s.DrawImage(picture, width / 2, height / 2, 0);
  });
  for (int x = 0; x < width; ++x) {
    EXPECT_EQ(pixels[(height - 1) * width + x], 0x00FF00u) << "last row, column " << x;
    EXPECT_EQ(pixels[(height - 2) * width + x] & 0xFF0000, 0x800000u) << "row above, " << x;
    EXPECT_EQ(pixels[x] & 0xFF0000, 0x800000u) << "first row, column " << x;
  }
}

TEST(Drawing, NonFiniteOrZeroPlacementsDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x, y, rotation, scaleX, scaleY;
  };
  const Case cases[] = {{nan, 2, 0, 1, 1}, {2, inf, 0, 1, 1}, {2, 2, nan, 1, 1},
                        {2, 2, inf, 1, 1}, {2, 2, 0, nan, 1}, {2, 2, 0, 1, -inf},
                        {2, 2, 30, 0, 1},  {2, 2, 0, 0, 0},   {-inf, 2, 0, 1e30f, 1e30f}};
  // With filtering and mip levels switched on, the odd scales also pass through the choice of
  // level, not just the mapping.
  const ImageRef image = NumberedImage(2, 2, true, kFilteredImage | kMipMappedImage);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " rotation " << c.rotation << " scale "
                                    << c.scaleX << "x" << c.scaleY);
    const auto cleared = [](Surface& s) {
      s.SetClearColor(1, 2, 3);
      s.Clear();
    };
    const std::vector<uint32_t> drawn = Render(5, 4, [&](Surface& s) {
      cleared(s);
      s.SetTransform(c.rotation, c.scaleX, c.scaleY);
      s.DrawImage(image, c.x, c.y, 0);
    });
    // Any single changed pixel among the 5 x 4 fails the comparison.
    EXPECT_EQ(drawn, std::vector<uint32_t>(20, 0x010203u));
    // Tiles ignore the transform: only the position can stop them.
    const std::vector<uint32_t> tiled = Render(5, 4, [&](Surface& s) {
      cleared(s);
      s.SetTransform(c.rotation, c.scaleX, c.scaleY);
      s.TileImage(image, c.x, c.y, 0);
    });
    const bool tileDrawn = std::isfinite(c.x) && std::isfinite(c.y);
    // Compares two yes-or-no answers: the frame is still all background exactly when the position
    // is not finite. Three of the cases have such a position; the other six must show tiles
    // despite a bad rotation or scale.
    EXPECT_EQ(tiled == std::vector<uint32_t>(20, 0x010203u), !tileDrawn);
  }
}

TEST(Drawing, HugeScalesClipToTheSurface) {
  const ImageRef image = NumberedImage(2, 2);
  // At 3e38 the two texels span 6e38, more than a float can hold, so the far edge overflows. At
  // 1e-30 the picture is too small to contain any pixel centre and nothing may appear.
  for (const float scale : {1e30f, 3e38f, 1e-30f}) {
    const std::vector<uint32_t> pixels = Render(7, 5, [&](Surface& s) {
      s.SetTransform(0, scale, scale);
      s.DrawImage(image, 3.25f, 2.25f, 0);
    });
    // Texel 0 stretched from the handle over everything right of and below it, when large.
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        // The handle is at (3.25, 2.25), so the first centres past it are 3.5 and 2.5: column 3
        // and row 2.
        const bool covered = scale > 1 && x >= 3 && y >= 2;
        EXPECT_EQ(pixels[y * 7 + x], covered ? TexelColor(0) & 0xFFFFFF : 0u)
            << "scale " << scale << " at " << x << "," << y;
      }
    }
  }
}

TEST(Drawing, OutOfRangeFramesDrawNothing) {
  // The picture has one frame, number 0, so 1, -1 and 5 are all out of range. A null image must be
  // ignored in the same way.
  const ImageRef image = NumberedImage(2, 2);
  const std::vector<uint32_t> pixels = Render(3, 3, [&](Surface& s) {
    s.DrawImage(image, 0, 0, 1);
    s.DrawImage(image, 0, 0, -1);
    s.TileImage(image, 0, 0, 5);
    s.DrawImage(nullptr, 0, 0, 0);
  });
  EXPECT_EQ(pixels, std::vector<uint32_t>(9, 0));
}

}  // namespace
}  // namespace platform::graphics
