// Gifts drawn larger than their 36-px cells sample the sheet painted for that size: sharp where
// the enlarged cell would be soft, and today's cell wherever a gift is drawn at 36 px or less.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gfx/artwork.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "scene/scene.h"
#include "scene/sprite.h"

namespace glimmerfall {
namespace {

using platform::graphics::ImageRef;
using platform::graphics::Surface;

class GiftDetailTest : public ::testing::Test {
 protected:
  GiftDetailTest() : services_(std::make_unique<platform::HeadlessBackend>()) {
    spriteList.reset();
    gfx::RegisterArtwork(services_.get().resources);
  }
  ~GiftDetailTest() override { spriteList.reset(); }

  ImageRef Sheet(int densest) {
    return services_.get().drawing.LoadAnimImage(
        platform::EmbeddedLocator(gfx::kGiftSheetEntry), 36, 36, 0, 105,
        platform::graphics::kMaskedImage | platform::graphics::kFilteredImage |
            platform::graphics::kMipMappedImage,
        densest);
  }
  // The mean difference of each pixel from the mean of its 3x3 neighbourhood: what blur removes.
  static double FineDetail(const Surface& surface) {
    const int w = surface.Width();
    double sum = 0.0;
    for (int y = 1; y + 1 < surface.Height(); ++y) {
      for (int x = 1; x + 1 < w; ++x) {
        for (const int shift : {16, 8, 0}) {
          const auto at = [&](int px, int py) {
            return static_cast<double>((surface.Pixels()[py * w + px] >> shift) & 0xFF);
          };
          double around = 0.0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              around += at(x + dx, y + dy);
            }
          }
          sum += std::fabs(at(x, y) - around / 9.0);
        }
      }
    }
    return sum;
  }
  static double DetailAt(const ImageRef& sheet, float scale) {
    Surface surface(150, 150);
    surface.SetTransform(0.0f, scale, scale);
    surface.DrawImage(sheet, 75.0f, 75.0f, 20);
    surface.FinishFrame();
    return FineDetail(surface);
  }

  platform::ScopedServices services_;
};

TEST_F(GiftDetailTest, ACellDrawnAt144PxShowsDetailTheEnlargedCellDoesNot) {
  // Measured 1.73 times the enlarged cell's; both have the same hard silhouette, so the margin is
  // the inside of the gift: the ribbon's edges, the bow, the shading.
  const double painted = DetailAt(Sheet(4), 4.0f);
  const double enlarged = DetailAt(Sheet(1), 4.0f);
  EXPECT_GT(painted, 1.5 * enlarged) << painted << " against " << enlarged;
}

TEST_F(GiftDetailTest, TheSceneLoadsTheDensityItsGiftsAreDrawnAt) {
  struct Case {
    int width, height;
    float imageScale;
    int denserLevels;
  };
  // Gifts at 1920x1080 and the default size are 34 x 25 px: today's sheet alone. At 4K they are
  // 68 x 51 px, and with the size at 2, 135 x 101.
  const Case cases[] = {
      {1920, 1080, 0.5f, 0}, {1024, 768, 1.0f, 0}, {3840, 2160, 0.5f, 1}, {3840, 2160, 2.0f, 2}};
  for (const Case& c : cases) {
    Surface surface(c.width, c.height);
    services_.get().drawing.SetCurrentSurface(&surface);
    Scene scene;
    scene.screenWidth = c.width;
    scene.screenHeight = c.height;
    scene.imageScale = c.imageScale;
    scene.Initialise(0);
    ASSERT_TRUE(scene.image);
    EXPECT_EQ(scene.image->DenserLevels(), c.denserLevels) << c.width << " " << c.imageScale;
    services_.get().drawing.SetCurrentSurface(nullptr);
  }
}

TEST_F(GiftDetailTest, GiftsDrawnAt36PxOrLessDrawExactlyAsWithTodaysSheetAlone) {
  for (const float scale : {1.0f, 0.7f, 0.3f}) {
    for (const float angle : {0.0f, 33.0f}) {
      Surface withDenser(60, 60);
      Surface todays(60, 60);
      for (auto [surface, sheet] :
           {std::pair{&withDenser, Sheet(4)}, std::pair{&todays, Sheet(1)}}) {
        surface->SetTransform(angle, scale, scale);
        surface->DrawImage(sheet, 30.0f, 30.0f, 37);
        surface->FinishFrame();
      }
      EXPECT_TRUE(std::equal(withDenser.Pixels(), withDenser.Pixels() + 3600, todays.Pixels()))
          << scale << " " << angle;
    }
  }
}

}  // namespace
}  // namespace glimmerfall
