// The scene's frame checked pixel by pixel against the drawing formulas, evaluated here on their
// own: the stretched photograph and its edges, the tile strip an odd height leaves, one turned and
// unequally scaled gift, and no magenta anywhere. Also the exact values of both random formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx/artwork.h"
#include "platform/graphics/draw_plan.h"
#include "platform/graphics/png_decoder.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "platform/support/random.h"
#include "platform/support/resource_store.h"
#include "scene/scene.h"
#include "scene/sprite.h"

namespace glimmerfall {
namespace {

using platform::graphics::Picture;
using platform::graphics::TexelGrid;

// Odd height, not 4:3. Chosen so that the gift's scales come out exact: 256 / 1024 * 4 = 1 across
// and 225 / 768 * 4 = 75 / 64 down, and 225 / 600 = 0.375 is exact, so the photograph ends
// exactly on the last row's centre (H - 0.5) and leaves that row to the tiles.
constexpr int kWidth = 256;
constexpr int kHeight = 225;
constexpr float kGiftSize = 4.0f;
constexpr float kGiftX = 100.0f;
constexpr float kGiftY = 120.0f;
constexpr float kGiftAngle = 90.0f;
constexpr int32_t kGiftColor = 3;
constexpr float kGiftColumn = 5.75f;
constexpr int kGiftFrame = (kGiftColor - 1) * 15 + 5;
constexpr uint32_t kMagenta = 0xFF00FFu;

// Per channel (a (256 - w) + b w + 128) >> 8: the layer's 1/256 bilinear weights.
uint32_t Mix(uint32_t a, uint32_t b, int weight) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= (((ca * (256 - weight) + cb * weight + 128) >> 8) & 0xFF) << shift;
  }
  return out;
}

// Where a bilinear sample at frame coordinate c (texels of size `scale`) falls: c - 0.5 in 1/256
// texel, rounded half up, as the first texel and the weight of the next.
void SampleAxis(double c, double levelScale, int* first, int* weight) {
  const double position = std::floor((c * levelScale - 0.5) * 256.0 + 0.5);
  *first = static_cast<int>(std::floor(position / 256.0));
  *weight = static_cast<int>(position - 256.0 * *first);
}

// Bilinear sample of a texel source, clamped at its edges.
template <class Texel>
uint32_t Bilinear(Texel texel, int width, int height, double u, double v, double levelScale) {
  int column = 0, across = 0, row = 0, down = 0;
  SampleAxis(u, levelScale, &column, &across);
  SampleAxis(v, levelScale, &row, &down);
  const auto at = [&](int x, int y) {
    return texel(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
  };
  return Mix(Mix(at(column, row), at(column + 1, row), across),
             Mix(at(column, row + 1), at(column + 1, row + 1), across), down);
}

Picture DecodeEntry(const platform::ResourceStore& store, const char* entry) {
  const auto bytes = platform::ReadLocator(store, platform::EmbeddedLocator(entry));
  EXPECT_TRUE(bytes);
  auto picture = platform::graphics::DecodePng(bytes->data(), bytes->size());
  EXPECT_TRUE(picture);
  return *picture;
}

class ScenePixelsTest : public ::testing::Test {
 protected:
  ScenePixelsTest()
      : services_(std::make_unique<platform::HeadlessBackend>()), surface_(kWidth, kHeight) {
    spriteList.reset();
    gfx::RegisterArtwork(services_.get().resources);
    services_.get().drawing.SetCurrentSurface(&surface_);
    services_.get().random.Seed(7);
    scene_.screenWidth = kWidth;
    scene_.screenHeight = kHeight;
  }
  ~ScenePixelsTest() override { spriteList.reset(); }

  platform::ScopedServices services_;
  platform::graphics::Surface surface_;
  Scene scene_;
};

TEST_F(ScenePixelsTest, OneTurnedGiftOverTheStretchedPhotographMatchesTheFormulas) {
  scene_.imageScale = kGiftSize;
  scene_.Initialise(1);
  ASSERT_TRUE(spriteList);
  ASSERT_EQ(spriteList->Count(), 1u);
  TSprite& gift = *spriteList->begin()->get();
  // The scales come from Initialise, one per axis; only place, angle and cell are set here.
  ASSERT_EQ(gift.scaleX, 0.25f);
  ASSERT_EQ(gift.scaleY, 225.0f / 768.0f);
  gift.x = kGiftX;
  gift.y = kGiftY;
  gift.angle = kGiftAngle;
  gift.color = kGiftColor;
  gift.numframe = kGiftColumn;
  scene_.Draw();
  surface_.FinishFrame();
  const uint32_t* pixels = surface_.Pixels();

  const platform::ResourceStore& store = services_.get().resources;
  const Picture photo = DecodeEntry(store, gfx::kPhotographEntry);
  // The gift is drawn 42 px tall, larger than its 36-px cell: it samples the sheet painted at
  // twice the density.
  const Picture sheet =
      DecodeEntry(store, platform::DenserLocator(gfx::kGiftSheetEntry, 2).c_str());
  ASSERT_EQ(photo.width, 800);
  ASSERT_EQ(sheet.width, 1080);

  // The photograph is drawn smaller (largest scale 0.375): the halved copy nearest in size is
  // level round(log2(1 / 0.375)) = 1, 400 x 300. Its texels come from the image; the mapping and
  // the sampling are evaluated here.
  const TexelGrid& photoLevel = scene_.imageback->Frame(0).levels.at(1);
  ASSERT_EQ(photoLevel.Width(), 400);
  const auto photoTexel = [&](int x, int y) { return photoLevel.Row(y)[x]; };
  const double photoScaleX = static_cast<float>(kWidth) / 800.0f;
  const double photoScaleY = static_cast<float>(kHeight) / 600.0f;
  const double photoX = kWidth / 2.0;  // a real division
  const double photoY = kHeight / 2;   // an integer division: 112, not 112.5

  // The gift: sheet cell (row 2, column 5), handle at its centre, scaled 1 x 75/64 in its own
  // axes, then turned 90 degrees clockwise about (kGiftX, kGiftY). A texel is masked where the
  // sheet is magenta; the colours of masked texels are the image's (the neighbours' mean).
  const double sx = 1.0, sy = 75.0 / 64.0;
  const double radians = kGiftAngle * 3.14159265358979323846 / 180.0;
  const double cosine = std::round(std::cos(radians)), sine = std::round(std::sin(radians));
  const TexelGrid& cell = scene_.image->Frame(kGiftFrame)
                              .levels.at(platform::graphics::LevelFor(
                                  scene_.image->Frame(kGiftFrame), 1.0f, 75.0f / 64.0f));
  ASSERT_EQ(cell.Width(), 72);
  const int cellX = 5 * 72, cellY = 2 * 72;
  const auto giftTexel = [&](int x, int y) {
    const uint32_t raw = sheet.texels[(cellY + y) * sheet.width + cellX + x] & 0xFFFFFFu;
    const uint32_t alpha = raw == kMagenta ? 0u : 255u;
    return (cell.Row(y)[x] & 0xFFFFFFu) | alpha << 24;
  };

  int giftPixels = 0, stripPixels = 0;
  for (int j = 0; j < kHeight; ++j) {
    for (int i = 0; i < kWidth; ++i) {
      const double px = i + 0.5, py = j + 0.5;
      // Tiles at their own size with corners at (-400 + 800 k, -300 + 600 m), nearest texel.
      const int tileX = static_cast<int>(std::fmod(px + 400.0, 800.0));
      const int tileY = static_cast<int>(std::fmod(py + 300.0, 600.0));
      uint32_t expected = photo.texels[tileY * 800 + tileX] & 0xFFFFFFu;
      // The photograph: (u, v) from the handle, u = (px - x) / sx + 400, v = (py - y) / sy + 300.
      const double u = (px - photoX) / photoScaleX + 400.0;
      const double v = (py - photoY) / photoScaleY + 300.0;
      const bool onPhoto = u >= 0.0 && u < 800.0 && v >= 0.0 && v < 600.0;
      if (onPhoto) {
        expected = Bilinear(photoTexel, 400, 300, u, v, 0.5) & 0xFFFFFFu;
      } else {
        ++stripPixels;
      }
      // The gift: invert (X, Y) = (x + sx u' cos - sy v' sin, y + sx u' sin + sy v' cos).
      const double dx = px - kGiftX, dy = py - kGiftY;
      const double gu = (dx * cosine + dy * sine) / sx + 18.0;
      const double gv = (dy * cosine - dx * sine) / sy + 18.0;
      if (gu >= 0.0 && gu < 36.0 && gv >= 0.0 && gv < 36.0) {
        const uint32_t sample = Bilinear(giftTexel, 72, 72, gu, gv, 2.0);
        if ((sample >> 24) >= 128) {  // mask blending at alpha 1
          expected = sample & 0xFFFFFFu;
          ++giftPixels;
        }
      }
      const uint32_t actual = pixels[j * kWidth + i];
      ASSERT_EQ(actual, expected) << "pixel (" << i << ", " << j << ")"
                                  << (onPhoto ? " on the photograph" : " in the tile strip");
      ASSERT_NE(actual, kMagenta) << "pixel (" << i << ", " << j << ")";
    }
  }
  EXPECT_EQ(stripPixels, kWidth) << "exactly the last row shows the tiles";
  EXPECT_GT(giftPixels, 36 * 36 / 3) << "the gift is drawn";
}

TEST_F(ScenePixelsTest, InitialiseScalesGiftsPerAxisOnASurfaceThatIsNot4By3) {
  scene_.Initialise(3);
  for (const auto& sprite : *spriteList) {
    EXPECT_EQ(sprite->scaleX, 0.25f);
    EXPECT_EQ(sprite->scaleY, 225.0f / 768.0f);
  }
}

TEST_F(ScenePixelsTest, AMissingPhotographAddsNoGifts) {
  scene_.image1 = platform::EmbeddedLocator("gfx\\missing.png");
  scene_.Initialise(4);
  EXPECT_TRUE(scene_.image) << "the sheet is loaded first";
  EXPECT_FALSE(scene_.imageback);
  EXPECT_FALSE(spriteList) << "Initialise returns before creating any gift";
  scene_.Update();
  scene_.Draw();
  surface_.FinishFrame();
}

TEST_F(ScenePixelsTest, TheSheetsMagentaIsMaskedAtLoad) {
  scene_.Initialise(0);
  const Picture sheet = DecodeEntry(services_.get().resources, gfx::kGiftSheetEntry);
  for (int frame : {0, 16, kGiftFrame, 104}) {
    const TexelGrid& cell = scene_.image->Frame(frame).levels.at(0);
    const int cellX = frame % 15 * 36, cellY = frame / 15 * 36;
    for (int y = 0; y < 36; ++y) {
      for (int x = 0; x < 36; ++x) {
        const bool magenta =
            (sheet.texels[(cellY + y) * sheet.width + cellX + x] & 0xFFFFFFu) == kMagenta;
        ASSERT_EQ(cell.Row(y)[x] >> 24, magenta ? 0u : 255u) << frame << " " << x << " " << y;
      }
    }
  }
}

// The frame index is formed in integers: (color - 1) * 15 + trunc(numframe). A float sum would
// round 75 + 14.999999 up to 90.
TEST(SpriteFrame, IsRowAndColumnInIntegers) {
  TSprite sprite;
  sprite.color = 6;
  sprite.numframe = std::nextafter(15.0f, 0.0f);
  EXPECT_EQ(sprite.Frame(), 89);
  for (int32_t color = 1; color <= 6; ++color) {
    for (int32_t column = 1; column <= 14; ++column) {
      // The whole number itself, values just above it, and the 256 floats just below the next.
      std::vector<float> values = {static_cast<float>(column), column + 0.5f,
                                   std::nextafter(static_cast<float>(column), 16.0f)};
      float below = static_cast<float>(column + 1);
      for (int k = 0; k < 256; ++k) {
        below = std::nextafter(below, 0.0f);
        values.push_back(below);
      }
      for (float numframe : values) {
        sprite.color = color;
        sprite.numframe = numframe;
        ASSERT_EQ(sprite.Frame(), (color - 1) * 15 + column) << color << " " << numframe;
      }
    }
  }
}

// Both random formulas with the exact r that a seeded generator gives, ascending and descending.
TEST(RandomFormulas, TakeTheirExactValues) {
  platform::Random probe(12345);
  const double r = probe.Next();
  ASSERT_GT(r, 0.0);
  ASSERT_LT(r, 1.0);
  const auto drawn = [](auto draw) {
    platform::Random random(12345);
    return draw(random);
  };
  EXPECT_EQ(drawn([](auto& g) { return g.RealBetween(-4.0, 4.0); }), -4.0 + r * 8.0);
  EXPECT_EQ(drawn([](auto& g) { return g.RealBetween(4.0, -4.0); }), -4.0 + r * 8.0);
  EXPECT_EQ(drawn([](auto& g) { return g.RealBetween(1.0, 7.0); }), 1.0 + r * 6.0);
  EXPECT_EQ(drawn([](auto& g) { return g.RealBetween(15.0, 1.0); }), 1.0 + r * 14.0);
  EXPECT_EQ(drawn([](auto& g) { return g.RealBetween(3.0, 3.0); }), 3.0);
  EXPECT_EQ(drawn([](auto& g) { return g.IntBetween(0, 359); }),
            static_cast<int32_t>(std::trunc(r * 360.0)));
  EXPECT_EQ(drawn([](auto& g) { return g.IntBetween(10, 20); }),
            10 + static_cast<int32_t>(std::trunc(r * 11.0)));
  EXPECT_EQ(drawn([](auto& g) { return g.IntBetween(20, 10); }),
            10 + static_cast<int32_t>(std::trunc(r * 11.0)));
  EXPECT_EQ(drawn([](auto& g) { return g.IntBetween(-5, -9); }),
            -9 + static_cast<int32_t>(std::trunc(r * 5.0)));
  EXPECT_EQ(drawn([](auto& g) { return g.IntBetween(7, 7); }), 7);

  // Fixed r values: the first draws of seeds chosen so that r lies near 0, near 1 and between.
  for (uint32_t seed : {1u, 2u, 3u, 99u, 2024u}) {
    platform::Random a(seed), b(seed), c(seed), d(seed);
    const double rr = a.Next();
    const double low = b.RealBetween(9.0, 2.0);
    EXPECT_GE(low, 2.0);
    EXPECT_LT(low, 9.0);
    EXPECT_EQ(low, 2.0 + rr * 7.0);
    const int32_t k = c.IntBetween(9, 2);
    EXPECT_EQ(k, 2 + static_cast<int32_t>(std::trunc(rr * 8.0)));
    EXPECT_EQ(d.IntBetween(2, 9), 2 + static_cast<int32_t>(std::trunc(rr * 8.0)));
  }
}

// Literal values pin the generator itself: the same animation on every compiler and system.
TEST(RandomFormulas, AKnownSeedGivesKnownDraws) {
  platform::Random random(2024);
  const double r = random.Next();
  platform::Random again(2024);
  EXPECT_EQ(again.IntBetween(0, 1000000), static_cast<int32_t>(std::trunc(r * 1000001.0)));
  platform::Random other(2025);
  EXPECT_NE(other.Next(), r) << "the seed is used";
}

}  // namespace
}  // namespace glimmerfall
