// A turned draw's footprint must hold every pixel the draw changes, whatever the angle, scale,
// sampling and position, and must leave out most of the corners of its bounding box; the run of
// each row that the rasteriser visits must hold every pixel that may sample the picture's texels
// with alpha, and little more.
#include "platform/graphics/footprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/graphics/surface.h"
#include "tests/graphics/image_fixtures.h"

namespace platform::graphics {
namespace {

using graphics_test::ImageRecipe;
using graphics_test::MakeImage;

// The surface every draw here lands on or near.
constexpr int kWidth = 160, kHeight = 120;

// 24 x 20, opaque inside a transparent margin of three texels, or opaque throughout.
ImageRef Picture(uint32_t flags, bool margin) {
  ImageRecipe recipe;
  recipe.width = 24;
  recipe.height = 20;
  recipe.hasAlpha = true;
  recipe.flags = flags;
  recipe.centredHandle = true;
  for (int y = 0; y < recipe.height; ++y) {
    for (int x = 0; x < recipe.width; ++x) {
      const bool transparent = margin && (x < 3 || x >= 21 || y < 3 || y >= 17);
      recipe.texels.push_back(transparent ? 0x00000000u : graphics_test::TexelColor(x + 24 * y));
    }
  }
  return MakeImage(recipe);
}

// 24 x 24, an opaque disc of radius 10 in the middle: its content rectangle has wide transparent
// corners.
ImageRef Disc() {
  ImageRecipe recipe;
  recipe.width = recipe.height = 24;
  recipe.hasAlpha = true;
  recipe.flags = kFilteredImage | kMipMappedImage;
  recipe.centredHandle = true;
  for (int y = 0; y < recipe.height; ++y) {
    for (int x = 0; x < recipe.width; ++x) {
      const double dx = x + 0.5 - 12.0, dy = y + 0.5 - 12.0;
      recipe.texels.push_back(dx * dx + dy * dy <= 100.0 ? graphics_test::TexelColor(x + 24 * y)
                                                         : 0x00000000u);
    }
  }
  return MakeImage(recipe);
}

// A draw of the picture somewhere on or just off a 160 x 120 surface, at a random scale (flipped
// every fifth trial), turned by whole steps of 360 / steps degrees in the first `steps` trials
// and by any angle after.
DrawCommand RandomTurnedDraw(const ImageRef& image, int trial, int steps, std::mt19937& random) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  DrawCommand command;
  command.kind = CommandKind::kDraw;
  command.image = image;
  command.x = -20.0f + 200.0f * unit(random);
  command.y = -20.0f + 160.0f * unit(random);
  command.rotationDegrees =
      trial < steps ? 360.0f / static_cast<float>(steps) * trial : 360.0f * unit(random);
  command.scaleX = 0.3f + 3.0f * unit(random);
  command.scaleY = (trial % 5 == 0 ? -1.0f : 1.0f) * (0.3f + 3.0f * unit(random));
  return command;
}

long long AreaOf(const std::vector<PixelRect>& rects) {
  long long area = 0;
  for (const PixelRect& r : rects) {
    area += Area(r);
  }
  return area;
}

// The command drawn alone on white, so that every texel drawn shows (no texel is pure white); by
// the plain per-pixel path when asked.
Surface DrawnOnWhite(const DrawCommand& command, bool plain) {
  Surface surface(kWidth, kHeight);
  surface.SetDamageTracking(false);
  surface.SetPlainRendering(plain);
  surface.SetClearColor(255, 255, 255);
  surface.Clear();
  surface.SetBlend(command.blend);
  surface.SetTransform(command.rotationDegrees, command.scaleX, command.scaleY);
  surface.DrawImage(command.image, command.x, command.y, command.frame);
  surface.FinishFrame();
  return surface;
}

// Calls check(command, plan) for `trials` random turned draws of the image (whole steps of 22.5
// degrees first) on the surface, leaving out those that miss it or are not turned.
template <class Check>
void ForEachTurnedPlan(const ImageRef& image, unsigned seed, int trials, Check check) {
  std::mt19937 random(seed);
  for (int trial = 0; trial < trials; ++trial) {
    const DrawCommand command = RandomTurnedDraw(image, trial, 16, random);
    const DrawPlan plan = PlanCommand(command, kWidth, kHeight);
    if (IsEmpty(plan.bounds) || plan.axisAligned) {
      continue;
    }
    SCOPED_TRACE(testing::Message() << "trial " << trial << " at " << command.x << "," << command.y
                                    << " turned " << command.rotationDegrees);
    check(command, plan);
  }
}

// Each row's run of the bounds, as the rasteriser narrows them.
struct RowRuns {
  std::vector<int> froms, tos;
};
RowRuns RunsOf(const TurnedColumns& columns, const PixelRect& bounds) {
  RowRuns runs{std::vector<int>(bounds.h), std::vector<int>(bounds.h)};
  columns.NarrowRows(bounds.y, bounds.h, bounds.x, Right(bounds), runs.froms.data(),
                     runs.tos.data());
  return runs;
}

testing::AssertionResult InRun(const RowRuns& runs, const PixelRect& bounds, int x, int j) {
  if (x >= runs.froms[j] && x < runs.tos[j]) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "row " << bounds.y + j << " leaves out column " << x << " of its run [" << runs.froms[j]
         << ", " << runs.tos[j] << ")";
}

TEST(Footprint, HoldsEveryChangedPixelAndLeavesOutTheCorners) {
  std::mt19937 random(7);
  for (const uint32_t flags : {0u, static_cast<uint32_t>(kFilteredImage | kMipMappedImage)}) {
    for (const bool margin : {false, true}) {
      const ImageRef image = Picture(flags, margin);
      for (int trial = 0; trial < 60; ++trial) {
        const DrawCommand command = RandomTurnedDraw(image, trial, 8, random);
        SCOPED_TRACE(testing::Message()
                     << "flags " << flags << " margin " << margin << " trial " << trial << " at "
                     << command.x << "," << command.y << " turned " << command.rotationDegrees);
        const DrawPlan plan = PlanCommand(command, kWidth, kHeight);
        std::vector<PixelRect> footprint;
        AppendFootprint(plan, footprint);

        const Surface surface = DrawnOnWhite(command, false);
        std::vector<char> inside(static_cast<std::size_t>(kWidth) * kHeight, 0);
        for (const PixelRect& r : footprint) {
          ASSERT_TRUE(Contains(plan.bounds, r));
          for (int y = r.y; y < Bottom(r); ++y) {
            for (int x = r.x; x < Right(r); ++x) {
              inside[static_cast<std::size_t>(y) * kWidth + x] = 1;
            }
          }
        }
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            ASSERT_TRUE(graphics_test::PixelAt(surface, x, y) == 0x00FFFFFFu ||
                        inside[static_cast<std::size_t>(y) * kWidth + x])
                << "pixel " << x << "," << y << " drawn outside the footprint";
          }
        }
        // Turned by 45 degrees well inside the surface the box holds twice the picture; the
        // footprint only its rows' runs.
        if (trial < 8 && trial % 2 == 1 &&
            Contains(PixelRect{0, 0, kWidth, kHeight}, plan.bounds) && Area(plan.bounds) > 1600) {
          EXPECT_LT(AreaOf(footprint), Area(plan.bounds) * 3 / 4);
        }
      }
    }
  }
}

// Each row's run from the plan's columns against the pixel centres whose frame position, worked
// out as the rasteriser does, lies in the content spans: all of them inside, at most a few pixels
// of margin outside.
TEST(Footprint, EachRowsRunHoldsThePixelsThatReachTheContent) {
  constexpr int kMostMargin = 3;
  const ImageRef image = Picture(kFilteredImage | kMipMappedImage, true);
  ForEachTurnedPlan(image, 11, 200, [&](const DrawCommand&, const DrawPlan& plan) {
    ASSERT_TRUE(plan.hasContent);
    const PixelRect& bounds = plan.bounds;
    const RowRuns runs = RunsOf(plan.columns, bounds);
    for (int j = 0; j < bounds.h; ++j) {
      const double dy = CentreOffset(bounds.y + j, plan.originY);
      int first = Right(bounds), last = bounds.x - 1;
      for (int x = bounds.x; x < Right(bounds); ++x) {
        const double dx = CentreOffset(x, plan.originX);
        const double u = plan.handleX + (plan.m00 * dx + plan.m01 * dy);
        const double v = plan.handleY + (plan.m10 * dx + plan.m11 * dy);
        if (u >= plan.contentU.low && u <= plan.contentU.high && v >= plan.contentV.low &&
            v <= plan.contentV.high) {
          ASSERT_TRUE(InRun(runs, bounds, x, j));
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
      if (first <= last) {
        EXPECT_GE(runs.froms[j], first - kMostMargin) << "row " << bounds.y + j;
        EXPECT_LE(runs.tos[j], last + 1 + kMostMargin) << "row " << bounds.y + j;
      }
    }
  });
}

// The runs of a round picture: every pixel the plain path changes lies in its row's run, and the
// runs leave out much of what the content rectangle's runs hold. Blended rather than masked, so
// that even the faintest sample at the disc's edge changes its pixel.
TEST(Footprint, EachRowsRunHoldsARoundPicturesPixelsAndLeavesOutTheBoxCorners) {
  long long runPixels = 0, boxRunPixels = 0;
  ForEachTurnedPlan(Disc(), 13, 120, [&](const DrawCommand& turned, const DrawPlan& plan) {
    DrawCommand command = turned;
    command.blend = BlendMode::kAlpha;
    const Surface surface = DrawnOnWhite(command, true);
    const PixelRect& bounds = plan.bounds;
    const RowRuns runs = RunsOf(plan.columns, bounds);
    const RowRuns boxRuns = RunsOf(TurnedColumnsOf(plan, plan.contentU, plan.contentV), bounds);
    for (int j = 0; j < bounds.h; ++j) {
      runPixels += runs.tos[j] - runs.froms[j];
      boxRunPixels += boxRuns.tos[j] - boxRuns.froms[j];
      for (int x = bounds.x; x < Right(bounds); ++x) {
        if (graphics_test::PixelAt(surface, x, bounds.y + j) != 0x00FFFFFFu) {
          ASSERT_TRUE(InRun(runs, bounds, x, j));
        }
      }
    }
  });
  // About nine tenths over these angles and scales, counting the margin of a pixel either side.
  EXPECT_LT(runPixels * 20, boxRunPixels * 19);
}

}  // namespace
}  // namespace platform::graphics
