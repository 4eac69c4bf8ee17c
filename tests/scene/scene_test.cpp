/*
 * Runs a scene on the headless backend with a 320 by 240 surface and checks how many gifts exist,
 * where they start, how they move and what is drawn. Initialise loads the pictures and creates the
 * gifts, AdjustImageNumber adds or removes some, Update moves them, and Draw followed by
 * FinishFrame leaves the frame in the surface's pixels. The fixture's scene keeps its gifts in the
 * global spriteList, so the list is cleared around each test.
 */
#include "scene/scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "gfx/artwork.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "scene/sprite.h"

namespace glimmerfall {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  // A gift left in the global list by an earlier test would be counted here, so the list is
  // emptied first. The artwork and surface must be in place before a test calls Initialise; the
  // fixed seed makes the starting values repeatable.
  SceneTest() : services_(std::make_unique<platform::HeadlessBackend>()), surface_(320, 240) {
    spriteList.reset();
    gfx::RegisterArtwork(services_.get().resources);
    services_.get().drawing.SetCurrentSurface(&surface_);
    services_.get().random.Seed(2024);
    scene_.screenWidth = 320;
    scene_.screenHeight = 240;
  }
  ~SceneTest() override { spriteList.reset(); }

  std::size_t Gifts() const { return spriteList ? spriteList->Count() : 0; }
  // Needs an existing list, so call it only after gifts were created. The pointers are borrowed:
  // once a gift is removed, its pointer may be compared but not followed.
  std::vector<const TSprite*> Sprites() const {
    std::vector<const TSprite*> sprites;
    for (const auto& sprite : *spriteList) {
      sprites.push_back(sprite.get());
    }
    return sprites;
  }

  platform::ScopedServices services_;
  platform::graphics::Surface surface_;
  Scene scene_;
};

TEST_F(SceneTest, DefaultsGiveEightyGiftsAtHalfSize) {
  EXPECT_EQ(scene_.imageNumber, 80);
  EXPECT_EQ(scene_.imageScale, 0.5f);
  scene_.Initialise(scene_.imageNumber);
  EXPECT_EQ(Gifts(), 80u);
  ASSERT_TRUE(scene_.image);
  EXPECT_EQ(scene_.image->FrameCount(), 105);
  EXPECT_EQ(scene_.image->FrameWidth(), 36);
  EXPECT_EQ(scene_.image->HandleX(), 18.0f);
  ASSERT_TRUE(scene_.imageback);
  EXPECT_EQ(scene_.imageback->FrameWidth(), 800);
  EXPECT_EQ(scene_.imageback->HandleY(), 300.0f);
}

TEST_F(SceneTest, InitialiseDrawsEachGiftsStartInOrder) {
  // Starts from the fixture's seed, so it must be asked for the same values in the same order as
  // Initialise: place, speed, angle, rotation, then colour and column. One draw more, fewer or
  // swapped shifts those after it.
  platform::Random expected(2024);
  scene_.Initialise(2);
  // Speeds shrink with the surface as sizes do: both factors are 0.3125 here, so a drawn speed of
  // 4 becomes 1.25 pixels a tick.
  const float scaleX = 320.0f / 1024.0f;
  const float scaleY = 240.0f / 768.0f;
  for (const TSprite* sprite : Sprites()) {
    EXPECT_EQ(sprite->x, static_cast<float>(expected.IntBetween(0, 320)));
    EXPECT_EQ(sprite->y, static_cast<float>(expected.IntBetween(0, 240)));
    EXPECT_EQ(sprite->vX, static_cast<float>(expected.RealBetween(-4, 4)) * scaleX);
    EXPECT_EQ(sprite->vY, static_cast<float>(expected.RealBetween(-4, 4)) * scaleY);
    EXPECT_EQ(sprite->angle, static_cast<float>(expected.IntBetween(0, 359)));
    EXPECT_EQ(sprite->rotation, static_cast<float>(expected.RealBetween(-4, 4)));
    EXPECT_EQ(sprite->color, static_cast<int32_t>(expected.RealBetween(1, 7)));
    EXPECT_EQ(sprite->numframe, static_cast<float>(expected.RealBetween(1, 15)));
    EXPECT_EQ(sprite->scaleX, scaleX);
    EXPECT_EQ(sprite->scaleY, scaleY);
    EXPECT_EQ(sprite->gravity, 0.0f);
    EXPECT_EQ(sprite->alpha, 1.0f);
    EXPECT_EQ(sprite->fade, 0.0f);
    EXPECT_EQ(sprite->image, scene_.image);
  }
}

TEST_F(SceneTest, AdjustingAddsAtTheEndAndRemovesTheNewest) {
  scene_.Initialise(10);
  const auto before = Sprites();
  const float firstX = before[0]->x;

  scene_.AdjustImageNumber(0);
  EXPECT_EQ(Sprites(), before);

  scene_.AdjustImageNumber(3);
  auto after = Sprites();
  ASSERT_EQ(after.size(), 13u);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  EXPECT_EQ(after[0]->x, firstX) << "the old gifts keep their state";

  // 13 - 6 = 7 removes the three gifts just added and the last three of the first ten, so the rest
  // must match the start of the old list.
  scene_.AdjustImageNumber(-6);
  after = Sprites();
  ASSERT_EQ(after.size(), 7u);
  EXPECT_TRUE(std::equal(after.begin(), after.end(), before.begin()));

  scene_.AdjustImageNumber(-50);
  EXPECT_EQ(Gifts(), 0u) << "removing more than there are empties the list";
  // INT32_MIN has no positive counterpart in 32 bits, so a removal count made by plain negation
  // would overflow.
  scene_.AdjustImageNumber(INT32_MIN);
  EXPECT_EQ(Gifts(), 0u);
}

TEST_F(SceneTest, ASecondInitialiseReusesTheLoadedImages) {
  scene_.Initialise(1);
  const auto sheet = scene_.image;
  const auto photo = scene_.imageback;
  scene_.AdjustImageNumber(2);
  EXPECT_EQ(scene_.image, sheet);
  EXPECT_EQ(scene_.imageback, photo);
  EXPECT_EQ(Gifts(), 3u);
}

TEST_F(SceneTest, CountsOfZeroOrLessShowTheBackgroundAlone) {
  for (int32_t count : {0, -5, INT32_MIN}) {
    scene_.Initialise(count);
    // The list stays null rather than empty, so Update and Draw have to work without one.
    EXPECT_FALSE(spriteList);
    scene_.Update();
    scene_.Draw();
    surface_.FinishFrame();
  }
  EXPECT_TRUE(scene_.imageback);
}

TEST_F(SceneTest, NoMoreGiftsThanTheCapAreEverCreated) {
  scene_.Initialise(INT32_MAX);
  EXPECT_EQ(Gifts(), static_cast<std::size_t>(Scene::kMaxGifts));
  scene_.AdjustImageNumber(5);
  EXPECT_EQ(Gifts(), static_cast<std::size_t>(Scene::kMaxGifts));
  scene_.AdjustImageNumber(-10);
  // Ten places are free again, so only ten of these hundred gifts fit.
  scene_.AdjustImageNumber(100);
  EXPECT_EQ(Gifts(), static_cast<std::size_t>(Scene::kMaxGifts));
}

TEST_F(SceneTest, AMissingPictureAddsNoGiftsAndDrawingStillWorks) {
  scene_.imagePath = platform::EmbeddedLocator("gfx\\missing.png");
  scene_.Initialise(5);
  EXPECT_FALSE(scene_.image);
  EXPECT_FALSE(scene_.imageback) << "the photograph is not attempted after the sheet failed";
  EXPECT_EQ(Gifts(), 0u);
  scene_.Update();
  scene_.Draw();
  surface_.FinishFrame();
  for (int i = 0; i < surface_.Width() * surface_.Height(); ++i) {
    ASSERT_EQ(surface_.Pixels()[i], 0u) << "a cleared, black frame";
  }
}

// Whole ticks go one by one, as at 60 Hz, so that bounces within them happen as they would there;
// only what is left over moves as a fraction.
TEST_F(SceneTest, UpdateByStepsTakesWholeTicksOneByOneThenTheFraction) {
  scene_.Initialise(30);
  std::vector<TSprite> ticked;
  for (const TSprite* sprite : Sprites()) {
    ticked.push_back(*sprite);
  }
  for (int pass = 0; pass < 40; ++pass) {
    // 3.5 steps are three whole ticks and a half. With x = 319, vX = 1 and an edge at 320, the
    // ticks give 320, 320 with the speed reversed, then 319, and the half gives 318.5; a single
    // move of 3.5 would overshoot and stop at 320.
    scene_.Update(3.5f);
    for (TSprite& sprite : ticked) {
      for (int tick = 0; tick < 3; ++tick) {
        sprite.Update(scene_.screenWidth, scene_.screenHeight);
      }
      sprite.Update(scene_.screenWidth, scene_.screenHeight, 0.5f);
    }
  }
  const std::vector<const TSprite*> sprites = Sprites();
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    EXPECT_EQ(sprites[i]->x, ticked[i].x) << i;
    EXPECT_EQ(sprites[i]->y, ticked[i].y) << i;
    EXPECT_EQ(sprites[i]->vX, ticked[i].vX) << i;
    EXPECT_EQ(sprites[i]->angle, ticked[i].angle) << i;
  }
}

TEST_F(SceneTest, GiftsStayWithinTheSurfaceAsTheyMove) {
  scene_.Initialise(50);
  // At up to 1.25 pixels a tick, 500 ticks can cover 625 pixels, so fast gifts meet the edges. The
  // limits below include the edge itself, where a gift may land without bouncing.
  for (int tick = 0; tick < 500; ++tick) {
    scene_.Update();
  }
  for (const TSprite* sprite : Sprites()) {
    ASSERT_GE(sprite->x, 0.0f);
    ASSERT_LE(sprite->x, 320.0f);
    ASSERT_GE(sprite->y, 0.0f);
    ASSERT_LE(sprite->y, 240.0f);
  }
}

TEST_F(SceneTest, HandEditedSizesThatAreNotFiniteDrawNoGiftsAndHugeOnesDoNotHang) {
  scene_.Initialise(20);
  const auto frameWithSize = [&](float size) {
    // No Update runs between these frames, so the gifts keep their places and only the size
    // differs. The pixels are copied because the next frame is drawn on the same surface.
    scene_.imageScale = size;
    scene_.Draw();
    surface_.FinishFrame();
    return std::vector<uint32_t>(surface_.Pixels(), surface_.Pixels() + 320 * 240);
  };
  const auto background = frameWithSize(0.0f);  // a zero scale draws nothing
  EXPECT_NE(frameWithSize(0.5f), background);
  for (float size :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(frameWithSize(size), background) << size;
  }
  EXPECT_NE(frameWithSize(1e30f), background) << "one gift now covers the surface";
}

// A sibling (another monitor's scene) shares the settings and the loaded pictures and keeps gifts
// of its own: filling, moving or thinning it leaves spriteList alone, and the other way round.
TEST_F(SceneTest, ASiblingKeepsGiftsOfItsOwnAndSharesThePictures) {
  scene_.imageNumber = 4;
  scene_.imageScale = 1.25f;
  scene_.Initialise(scene_.imageNumber);
  const std::vector<const TSprite*> before = Sprites();
  const float firstX = before[0]->x;

  const std::unique_ptr<Scene> sibling = scene_.Sibling();
  EXPECT_EQ(sibling->imageNumber, 4);
  EXPECT_EQ(sibling->imageScale, 1.25f);
  EXPECT_EQ(sibling->image, scene_.image) << "the pictures are loaded once";
  EXPECT_EQ(sibling->imageback, scene_.imageback);
  EXPECT_EQ(sibling->HeldGifts(), 0);
  sibling->screenWidth = 100;
  sibling->screenHeight = 50;
  // The sibling gets its own four gifts and then loses one, which must leave the first scene's
  // four in place and unmoved.
  sibling->Initialise(sibling->imageNumber);
  sibling->Update();
  sibling->AdjustImageNumber(-1);
  EXPECT_EQ(sibling->HeldGifts(), 3);
  EXPECT_EQ(scene_.HeldGifts(), 4);
  EXPECT_EQ(Sprites(), before);
  EXPECT_EQ(before[0]->x, firstX) << "the sibling's update moves its own gifts only";

  scene_.AdjustImageNumber(-4);
  EXPECT_EQ(scene_.HeldGifts(), 0);
  EXPECT_EQ(sibling->HeldGifts(), 3);
}

}  // namespace
}  // namespace glimmerfall
