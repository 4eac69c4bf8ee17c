// Damage tracking must never change a pixel: seeded random frame sequences are rendered with
// tracking on, with tracking off and by the plain per-pixel path, and compared byte for byte; the
// returned damage must hold every pixel that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>

#include "platform/graphics/surface.h"
#include "tests/graphics/image_fixtures.h"

namespace platform::graphics {
namespace {

using graphics_test::ImageRecipe;
using graphics_test::MakeImage;

struct Sprite {
  int image;
  int frame;
  float x, y, rotation, scaleX, scaleY, alpha;
  BlendMode blend;
};

// How many sprites a scene starts with, and whether every one is turned (by any angle, some by
// whole multiples of 15 degrees) or some are left upright.
struct SceneShape {
  int sprites = 12;
  bool allTurned = false;
};

// The scene's shape: clear, tiles, a stretched photograph, then sprites that move, appear and go.
class RandomScene {
 public:
  RandomScene(uint32_t seed, int width, int height, SceneShape shape = {})
      : random_(seed), width_(width), height_(height), shape_(shape) {
    images_.push_back(MakeSheet(kFilteredImage | kMipMappedImage));
    images_.push_back(MakePhotograph());
    images_.push_back(MakeTranslucent());
    images_.push_back(MakeSheet(0));  // sampled nearest, turned or not
    for (int i = 0; i < shape_.sprites; ++i) {
      sprites_.push_back(NewSprite());
    }
  }

  void Step() {
    for (Sprite& sprite : sprites_) {
      if (Chance(0.7)) {
        sprite.x += Uniform(-3, 3);
        sprite.y += Uniform(-3, 3);
        sprite.rotation += Uniform(-20, 20);
      }
    }
    if (Chance(0.3)) {
      sprites_.push_back(NewSprite());
    }
    if (Chance(0.3) && !sprites_.empty()) {
      sprites_.erase(sprites_.begin() + Index(static_cast<int>(sprites_.size())));
    }
    if (Chance(0.05)) {
      clearRed_ = Index(256);
    }
    if (Chance(0.05)) {
      photoScale_ = static_cast<float>(Uniform(0.3, 1.2));
    }
    skipClear_ = Chance(0.04);
  }

  void Draw(Surface& s) const {
    s.SetBlend(BlendMode::kMask);
    s.SetAlpha(1);
    if (!skipClear_) {
      s.SetClearColor(clearRed_, 40, 90);
      s.Clear();
    }
    s.TileImage(images_[0], 3, 2, 1);
    s.TileImage(images_[1], -5.5f, 7.25f, 0);
    s.SetTransform(0, width_ * photoScale_ / 16.0f, height_ * photoScale_ / 12.0f);
    s.DrawImage(images_[1], width_ / 2.0f, height_ / 2.0f, 0);
    for (const Sprite& sprite : sprites_) {
      s.SetBlend(sprite.blend);
      s.SetAlpha(sprite.alpha);
      s.SetTransform(sprite.rotation, sprite.scaleX, sprite.scaleY);
      s.DrawImage(images_[sprite.image], sprite.x, sprite.y, sprite.frame);
    }
  }

 private:
  static ImageRef MakeSheet(uint32_t sampling) {
    // 4 cells of 6 x 5 with black (the mask colour) around a coloured blob.
    ImageRecipe recipe;
    recipe.width = 12;
    recipe.height = 10;
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 12; ++x) {
        const bool blob = (x % 6 >= 1 && x % 6 <= 4 && y % 5 >= 1 && y % 5 <= 3);
        recipe.texels.push_back(blob ? graphics_test::TexelColor(x * 3 + y) : 0xFF000000);
      }
    }
    recipe.cellWidth = 6;
    recipe.cellHeight = 5;
    recipe.count = 4;
    recipe.flags = kMaskedImage | sampling;
    recipe.centredHandle = true;
    return MakeImage(recipe);
  }
  static ImageRef MakePhotograph() {
    ImageRecipe recipe;
    recipe.width = 16;
    recipe.height = 12;
    for (int k = 0; k < 16 * 12; ++k) {
      recipe.texels.push_back(graphics_test::TexelColor(k));
    }
    recipe.flags = kFilteredImage;
    recipe.centredHandle = true;
    return MakeImage(recipe);
  }
  static ImageRef MakeTranslucent() {
    ImageRecipe recipe;
    recipe.width = recipe.height = 5;
    for (int k = 0; k < 25; ++k) {
      recipe.texels.push_back(static_cast<uint32_t>(k * 10) << 24 | 0x00FF8040u);
    }
    recipe.hasAlpha = true;
    recipe.flags = kFilteredImage;
    return MakeImage(recipe);
  }

  Sprite NewSprite() {
    Sprite sprite;
    const int spriteImages[] = {0, 2, 3};
    sprite.image = spriteImages[Index(3)];
    sprite.frame = Index(4);
    sprite.x = static_cast<float>(Uniform(-10, width_ + 10));
    sprite.y = static_cast<float>(Uniform(-10, height_ + 10));
    if (shape_.allTurned) {
      sprite.rotation = Chance(0.2) ? 15.0f * (1 + Index(23)) : static_cast<float>(Uniform(0, 360));
    } else {
      sprite.rotation = Chance(0.3) ? 0.0f : static_cast<float>(Uniform(0, 360));
    }
    sprite.scaleX = static_cast<float>(Uniform(0.2, 4));
    sprite.scaleY = Chance(0.2) ? -sprite.scaleX : static_cast<float>(Uniform(0.2, 4));
    sprite.alpha = static_cast<float>(Uniform(0, 1.2));
    sprite.blend = Chance(0.5) ? BlendMode::kMask : BlendMode::kAlpha;
    if (Chance(0.03)) {
      sprite.scaleX = Chance(0.5) ? std::numeric_limits<float>::quiet_NaN() : 1e25f;
    }
    return sprite;
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  int Index(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  std::mt19937 random_;
  int width_;
  int height_;
  SceneShape shape_;
  std::vector<ImageRef> images_;
  std::vector<Sprite> sprites_;
  int clearRed_ = 20;
  float photoScale_ = 1.0f;
  bool skipClear_ = false;
};

// Per pixel of a width x height surface, whether a rectangle of the damage holds it.
std::vector<char> DamagedPixels(const std::vector<PixelRect>& damage, int width, int height) {
  std::vector<char> damaged(static_cast<std::size_t>(width) * height, 0);
  for (const PixelRect& r : damage) {
    for (int y = r.y; y < Bottom(r); ++y) {
      std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(y) * width + r.x, r.w, 1);
    }
  }
  return damaged;
}

TEST(DamageTracking, GivesTheSamePixelsAsFullRedrawsAndReportsEveryChange) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{37, 23}, Size{64, 49}, Size{1, 1}, Size{50, 1}, Size{133, 100}}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " seed " << seed);
      RandomScene scene(seed, size.width, size.height);
      Surface tracked(size.width, size.height);
      Surface full(size.width, size.height);
      full.SetDamageTracking(false);
      Surface plain(size.width, size.height);
      plain.SetDamageTracking(false);
      plain.SetPlainRendering(true);
      const std::size_t count = static_cast<std::size_t>(size.width) * size.height;
      std::vector<uint32_t> before(count, 0);
      for (int frame = 0; frame < 40; ++frame) {
        scene.Draw(tracked);
        scene.Draw(full);
        scene.Draw(plain);
        const std::vector<PixelRect> damage = tracked.FinishFrame();
        full.FinishFrame();
        plain.FinishFrame();
        const std::vector<uint32_t> after(tracked.Pixels(), tracked.Pixels() + count);
        ASSERT_EQ(after, std::vector<uint32_t>(full.Pixels(), full.Pixels() + count))
            << "tracked and full differ in frame " << frame;
        ASSERT_EQ(after, std::vector<uint32_t>(plain.Pixels(), plain.Pixels() + count))
            << "fast and plain differ in frame " << frame;
        for (const PixelRect& r : damage) {
          ASSERT_TRUE(r.x >= 0 && r.y >= 0 && Right(r) <= size.width && Bottom(r) <= size.height);
        }
        const std::vector<char> damaged = DamagedPixels(damage, size.width, size.height);
        for (std::size_t i = 0; i < count; ++i) {
          const int x = static_cast<int>(i % size.width), y = static_cast<int>(i / size.width);
          ASSERT_TRUE(after[i] == before[i] || damaged[i])
              << "pixel " << x << "," << y << " changed outside the damage in frame " << frame;
        }
        before = after;
        scene.Step();
      }
    }
  }
}

// Many sprites turned by every kind of angle on a surface large enough that tracking pays: only
// their footprints are restored and repainted, and the frames match full redraws to the bit.
TEST(DamageTracking, ManyTurnedSpritesGiveTheSamePixelsAsFullRedraws) {
  constexpr int kWidth = 480, kHeight = 360;
  const std::size_t count = static_cast<std::size_t>(kWidth) * kHeight;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    RandomScene scene(seed, kWidth, kHeight, SceneShape{40, true});
    Surface tracked(kWidth, kHeight);
    Surface full(kWidth, kHeight);
    full.SetDamageTracking(false);
    std::vector<uint32_t> before(count, 0);
    long long restoredWhileTracking = 0;
    for (int frame = 0; frame < 30; ++frame) {
      scene.Draw(tracked);
      scene.Draw(full);
      const std::vector<PixelRect> damage = tracked.FinishFrame();
      full.FinishFrame();
      const std::vector<uint32_t> after(tracked.Pixels(), tracked.Pixels() + count);
      ASSERT_EQ(after, std::vector<uint32_t>(full.Pixels(), full.Pixels() + count))
          << "tracked and full differ in frame " << frame;
      const std::vector<char> damaged = DamagedPixels(damage, kWidth, kHeight);
      for (std::size_t i = 0; i < count; ++i) {
        ASSERT_TRUE(after[i] == before[i] || damaged[i])
            << "pixel " << i % kWidth << "," << i / kWidth
            << " changed outside the damage in frame " << frame;
      }
      if (frame > 0 && tracked.LastFrameWork().restoredPixels < static_cast<long long>(count)) {
        restoredWhileTracking += tracked.LastFrameWork().restoredPixels;
      }
      before = after;
      scene.Step();
    }
    EXPECT_GT(restoredWhileTracking, 0) << "no frame was tracked: the test checks nothing";
  }
}

TEST(DamageTracking, ReportsTheWholeSurfaceFirstThenOnlyWhatMoved) {
  ImageRecipe recipe;
  recipe.width = recipe.height = 2;
  recipe.texels.assign(4, 0xFFFFFFFF);
  const ImageRef image = MakeImage(recipe);
  Surface surface(100, 80);
  const auto frame = [&](float spriteX, int clearRed) {
    surface.SetClearColor(clearRed, 0, 0);
    surface.Clear();
    surface.DrawImage(image, 10, 10, 0);
    surface.DrawImage(image, spriteX, 50, 0);
    return surface.FinishFrame();
  };
  const auto isWhole = [](const std::vector<PixelRect>& rects) {
    return rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].w == 100 &&
           rects[0].h == 80;
  };
  EXPECT_TRUE(isWhole(frame(40, 0)));  // first frame, which keeps its background
  EXPECT_TRUE(frame(40, 0).empty());   // nothing changed
  EXPECT_TRUE(frame(40, 0).empty());
  const std::vector<PixelRect> moved = frame(60, 0);
  ASSERT_FALSE(moved.empty());
  long long area = 0;
  for (const PixelRect& r : moved) {
    area += Area(r);
  }
  EXPECT_LT(area, 100 * 80 / 10) << "a 2 x 2 sprite moving damages a small area";
  EXPECT_TRUE(isWhole(frame(60, 9)));  // the background changed

  surface.SetDamageTracking(false);
  EXPECT_TRUE(isWhole(frame(60, 9)));
}

// On a small surface restoring all of it costs less than tracking many small changes (a preview
// with its gifts): the frame is repainted and presented whole. The same changes on a large surface
// stay small.
TEST(DamageTracking, RepaintsASmallSurfaceWholeWhenManySmallThingsMove) {
  ImageRecipe recipe;
  recipe.width = recipe.height = 2;
  recipe.texels.assign(4, 0xFFFFFFFF);
  const ImageRef image = MakeImage(recipe);
  for (const auto& [width, height, whole] : {std::tuple{60, 40, true}, {400, 300, false}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Surface surface(width, height);
    const auto frame = [&](float shift) {
      surface.Clear();
      for (int k = 0; k < 6; ++k) {
        surface.DrawImage(image, 5.0f + 8.0f * k + shift, 5.0f + 5.0f * k, 0);
      }
      return surface.FinishFrame();
    };
    frame(0);
    frame(0);
    const std::vector<PixelRect> damage = frame(1);
    const bool repaintedWhole = damage.size() == 1 && Area(damage[0]) == width * height;
    EXPECT_EQ(repaintedWhole, whole);
    EXPECT_EQ(surface.LastFrameWork().restoredPixels > width * height / 2, whole);
  }
}

// Texels without alpha change nothing, so a picture that is mostly transparent margin damages only
// the surroundings of its visible part, turned or not, sampled either way.
TEST(DamageTracking, TransparentMarginsOfAMovedPictureAreNotDamaged) {
  // 40 x 40, visible only in the 6 x 6 square at (17, 17).
  ImageRecipe recipe;
  recipe.width = recipe.height = 40;
  recipe.hasAlpha = true;
  recipe.centredHandle = true;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool visible = x >= 17 && x < 23 && y >= 17 && y < 23;
      recipe.texels.push_back(visible ? 0xFF20C040u : 0x00FF00FFu);
    }
  }
  for (const uint32_t flags : {0u, static_cast<uint32_t>(kFilteredImage)}) {
    recipe.flags = flags;
    const ImageRef image = MakeImage(recipe);
    for (const float degrees : {0.0f, 30.0f, 90.0f}) {
      Surface surface(200, 200);
      const auto frame = [&](float x) {
        surface.Clear();
        surface.SetTransform(degrees, 2.0f, 2.0f);
        surface.DrawImage(image, x, 100.0f, 0);
        return surface.FinishFrame();
      };
      frame(80.0f);
      frame(80.0f);
      long long area = 0;
      for (const PixelRect& r : frame(90.0f)) {
        area += Area(r);
      }
      // The visible square is 12 x 12 pixels, 17 turned; the whole picture would be 80 x 80, 109.
      EXPECT_GT(area, 0) << "flags " << flags << ", " << degrees << " degrees";
      EXPECT_LT(area, 2 * 30 * 30) << "flags " << flags << ", " << degrees << " degrees";
    }
  }
}

}  // namespace
}  // namespace platform::graphics
