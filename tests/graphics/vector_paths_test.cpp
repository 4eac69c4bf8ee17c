// The vector inner loops against the scalar path and the plain per-pixel path, byte for byte, over
// a randomised table of turned and scaled draws: every mip level, angles near the quarter turns,
// unequal and mirrored scales, draws over every edge, alpha in 1/255 steps, both blend modes. Run
// on every vector level this processor has (AVX2 and AVX2 turned off).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graphics/surface.h"
#include "platform/graphics/vector_level.h"
#include "tests/graphics/image_fixtures.h"

namespace platform::graphics {
namespace {

using graphics_test::ImageRecipe;
using graphics_test::MakeImage;

// Restores the vector level when a test ends.
class VectorLevelScope {
 public:
  VectorLevelScope() : saved_(ActiveVectorLevel()) {}
  ~VectorLevelScope() { SetVectorLevel(saved_); }

 private:
  VectorLevel saved_;
};

struct Draw {
  float x, y, rotation, scaleX, scaleY, alpha;
  BlendMode blend;
  int frame;
};

// A gift-like sheet of two 36 x 30 frames: transparent margins, opaque inside, and a band of
// partial alphas so that the 128/255 test and blending meet every weight.
ImageRef GiftLikeImage(std::mt19937& random, bool opaque) {
  ImageRecipe recipe;
  recipe.width = 72;
  recipe.height = 30;
  recipe.hasAlpha = true;
  recipe.flags = kFilteredImage | kMipMappedImage;
  recipe.centredHandle = true;
  recipe.cellWidth = 36;
  recipe.cellHeight = 30;
  recipe.count = 2;
  for (int y = 0; y < recipe.height; ++y) {
    for (int x = 0; x < recipe.width; ++x) {
      const int cx = x % 36;
      uint32_t alpha = 255;
      if (!opaque) {
        const bool margin = cx < 3 || cx > 32 || y < 2 || y > 27;
        const bool band = cx == 3 || cx == 32 || y == 2 || y == 27 || (cx + y) % 11 == 0;
        alpha = margin ? 0u : band ? static_cast<uint32_t>(random() % 256) : 255u;
      }
      recipe.texels.push_back(alpha << 24 | (random() & 0xFFFFFFu));
    }
  }
  return MakeImage(recipe);
}

// An opaque filtered, mipmapped photograph of random colours, its handle in the middle.
ImageRef RandomPhotograph(std::mt19937& random, int width, int height) {
  ImageRecipe photo;
  photo.width = width;
  photo.height = height;
  for (int k = 0; k < width * height; ++k) {
    photo.texels.push_back(0xFF000000u | (random() & 0xFFFFFFu));
  }
  photo.flags = kFilteredImage | kMipMappedImage;
  photo.centredHandle = true;
  return MakeImage(photo);
}

std::vector<Draw> RandomDraws(std::mt19937& random, int width, int height, int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float quarterTurns[] = {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 360.0f, 450.0f};
  const float nearOffsets[] = {0.0f, 1e-4f, -1e-4f, 0.01f, -0.01f, 0.5f, -0.5f, 3.0f};
  // Scales whose larger magnitude picks every mip level of a 36 x 30 frame (0 to 5).
  const float scales[] = {3.0f, 1.0f, 0.9f, 0.7f, 0.5f, 0.4f, 0.26f, 0.2f, 0.12f, 0.07f, 0.03f};
  std::vector<Draw> draws;
  for (int k = 0; k < count; ++k) {
    Draw draw;
    // Over every edge: positions from well outside to well inside on both axes.
    draw.x = -30.0f + unit(random) * (width + 60.0f);
    draw.y = -30.0f + unit(random) * (height + 60.0f);
    if (random() % 2 == 0) {
      draw.rotation = quarterTurns[random() % 7] + nearOffsets[random() % 8];
    } else {
      draw.rotation = -720.0f + unit(random) * 1440.0f;
    }
    draw.scaleX = scales[random() % 11];
    draw.scaleY = random() % 3 == 0 ? draw.scaleX : scales[random() % 11] * (0.8f + unit(random));
    if (random() % 4 == 0) {
      draw.scaleX = -draw.scaleX;  // mirrored
    }
    if (random() % 4 == 0) {
      draw.scaleY = -draw.scaleY;
    }
    draw.alpha = random() % 3 == 0 ? 1.0f : static_cast<float>(random() % 256) / 255.0f;
    draw.blend = random() % 2 == 0 ? BlendMode::kMask : BlendMode::kAlpha;
    draw.frame = static_cast<int>(random() % 2);
    draws.push_back(draw);
  }
  return draws;
}

std::vector<uint32_t> RenderDraws(int width, int height, const std::vector<Draw>& draws,
                                  const ImageRef& image, const ImageRef& background, bool plain) {
  Surface surface(width, height);
  surface.SetPlainRendering(plain);
  surface.Clear();
  surface.SetTransform(0.0f, width / 50.0f, height / 40.0f);
  surface.DrawImage(background, width / 2.0f, height / 2.0f, 0);
  for (const Draw& draw : draws) {
    surface.SetBlend(draw.blend);
    surface.SetAlpha(draw.alpha);
    surface.SetTransform(draw.rotation, draw.scaleX, draw.scaleY);
    surface.DrawImage(image, draw.x, draw.y, draw.frame);
  }
  surface.FinishFrame();
  return std::vector<uint32_t>(surface.Pixels(), surface.Pixels() + width * height);
}

// The vector levels this processor runs, the scalar path first.
std::vector<VectorLevel> LevelsToCompare() {
  std::vector<VectorLevel> levels = {VectorLevel::kScalar};
  if (SupportedVectorLevel() >= VectorLevel::kSse2) {
    levels.push_back(VectorLevel::kSse2);
  }
  if (SupportedVectorLevel() >= VectorLevel::kAvx2) {
    levels.push_back(VectorLevel::kAvx2);
  }
  return levels;
}

// The draws on every level give the plain path's pixels, byte for byte; a failure names the
// level, the pixel and what the caller says in `what`.
void ExpectEveryLevelMatchesThePlainPath(int width, int height, const std::vector<Draw>& draws,
                                         const ImageRef& image, const ImageRef& background,
                                         const std::string& what) {
  const std::vector<uint32_t> reference =
      RenderDraws(width, height, draws, image, background, /*plain=*/true);
  for (const VectorLevel level : LevelsToCompare()) {
    SetVectorLevel(level);
    ASSERT_EQ(ActiveVectorLevel(), level);
    const std::vector<uint32_t> fast =
        RenderDraws(width, height, draws, image, background, /*plain=*/false);
    ASSERT_EQ(fast.size(), reference.size());
    for (std::size_t p = 0; p < fast.size(); ++p) {
      ASSERT_EQ(fast[p], reference[p]) << VectorLevelName(level) << ", " << what << ", pixel ("
                                       << p % width << ", " << p / width << ")";
    }
  }
}

// Random tables of draws from many seeds: a shortcut that holds for one table and not another
// shows up in some seed, which the failure names so that it can be run again alone.
TEST(VectorPaths, TurnedAndScaledDrawsMatchTheScalarPathByteForByte) {
  VectorLevelScope scope;
  const int sizes[][2] = {{97, 61}, {64, 64}, {33, 90}};
  std::vector<uint32_t> seeds = {20261216};
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    seeds.push_back(seed);
  }
  for (const uint32_t seed : seeds) {
    std::mt19937 random(seed);
    const ImageRef background = RandomPhotograph(random, 50, 40);
    int drawn = 0;
    for (int round = 0; round < 24; ++round) {
      const bool opaque = round % 4 == 3;
      const ImageRef image = GiftLikeImage(random, opaque);
      const int width = sizes[round % 3][0], height = sizes[round % 3][1];
      const std::vector<Draw> draws = RandomDraws(random, width, height, 12);
      drawn += RenderDraws(width, height, draws, image, background, true) !=
                       RenderDraws(width, height, {}, image, background, true)
                   ? 1
                   : 0;
      ExpectEveryLevelMatchesThePlainPath(
          width, height, draws, image, background,
          "seed " + std::to_string(seed) + ", round " + std::to_string(round));
      if (HasFatalFailure()) {
        return;
      }
    }
    EXPECT_GT(drawn, 20) << "the draws of seed " << seed << " reach the surface";
  }
}

// Axis-aligned draws whose texel columns or rows run backwards (turned by exactly a half turn, or
// mirrored), drawn larger so that eight pixels read only a few texels side by side, and smaller.
TEST(VectorPaths, HalfTurnedAndMirroredDrawsMatchTheScalarPathByteForByte) {
  VectorLevelScope scope;
  std::mt19937 random(5);
  const ImageRef background = RandomPhotograph(random, 50, 40);
  const struct {
    float rotation, scaleX, scaleY;
  } cases[] = {
      {180.0f, 3.0f, 3.0f},  {-180.0f, 1.7f, 2.2f}, {540.0f, 1.0f, 1.0f},  {0.0f, -3.0f, 3.0f},
      {0.0f, 2.5f, -2.5f},   {0.0f, -1.3f, -1.3f},  {180.0f, -3.0f, 3.0f}, {90.0f, -2.0f, 2.0f},
      {270.0f, 2.0f, -2.0f}, {180.0f, 0.7f, 0.7f},  {0.0f, -0.4f, 0.9f},
  };
  for (const bool opaque : {false, true}) {
    const ImageRef image = GiftLikeImage(random, opaque);
    for (const auto& c : cases) {
      std::vector<Draw> draws;
      for (const BlendMode blend : {BlendMode::kMask, BlendMode::kAlpha}) {
        draws.push_back({31.0f + draws.size() * 17.0f, 29.0f, c.rotation, c.scaleX, c.scaleY,
                         blend == BlendMode::kMask ? 1.0f : 0.6f, blend, 1});
      }
      ExpectEveryLevelMatchesThePlainPath(
          97, 61, draws, image, background,
          "turned " + std::to_string(c.rotation) + ", scaled " + std::to_string(c.scaleX) + " x " +
              std::to_string(c.scaleY) + (opaque ? ", opaque" : ", with alpha"));
      if (HasFatalFailure()) {
        return;
      }
    }
  }
}

TEST(VectorPaths, StretchedPicturesMatchTheScalarPathOnEveryLevel) {
  VectorLevelScope scope;
  std::mt19937 random(7);
  const ImageRef picture = RandomPhotograph(random, 80, 60);
  for (const auto& size : {std::pair{203, 151}, {45, 37}, {800, 3}, {17, 400}}) {
    std::vector<std::vector<uint32_t>> results;
    for (const VectorLevel level : {VectorLevel::kScalar, VectorLevel::kSse2, VectorLevel::kAvx2}) {
      SetVectorLevel(level);
      for (const bool plain : {false, true}) {
        Surface surface(size.first, size.second);
        surface.SetPlainRendering(plain);
        surface.Clear();
        surface.SetTransform(0.0f, size.first / 80.0f, size.second / 60.0f);
        surface.DrawImage(picture, size.first / 2.0f, static_cast<float>(size.second / 2), 0);
        surface.FinishFrame();
        results.emplace_back(surface.Pixels(), surface.Pixels() + size.first * size.second);
      }
    }
    for (const auto& result : results) {
      ASSERT_TRUE(result == results.front()) << size.first << " x " << size.second;
    }
  }
}

TEST(VectorPaths, TheLevelNeverExceedsWhatTheProcessorRuns) {
  VectorLevelScope scope;
  SetVectorLevel(VectorLevel::kAvx2);
  EXPECT_LE(ActiveVectorLevel(), SupportedVectorLevel());
  SetVectorLevel(VectorLevel::kScalar);
  EXPECT_EQ(ActiveVectorLevel(), VectorLevel::kScalar);
}

}  // namespace
}  // namespace platform::graphics
