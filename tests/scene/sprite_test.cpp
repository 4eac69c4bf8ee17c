/*
 * Checks a single gift's movement, its choice of sheet cell and its creation. Update is tried on
 * bare sprites with hand-computed results: it moves, bounces, then applies gravity, and also spins
 * and fades. Create is tried through the global spriteList, to which it adds each new gift, with
 * colour and column drawn from the services' random generator. Seeding that generator makes the
 * created gifts predictable.
 */
#include "scene/sprite.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/headless/headless_backend.h"
#include "platform/services.h"

namespace glimmerfall {
namespace {

class SpriteTest : public ::testing::Test {
 protected:
  // Create takes its random values from the current services, so they must exist for the whole
  // test.
  SpriteTest() : services_(std::make_unique<platform::HeadlessBackend>()) { spriteList.reset(); }
  ~SpriteTest() override { spriteList.reset(); }

  platform::Random& random() { return services_.get().random; }

 private:
  platform::ScopedServices services_;
};

TEST_F(SpriteTest, UpdateBouncesOnlyBeyondTheEdges) {
  struct Case {
    const char* what;
    float x, y, vX, vY;
    int32_t maxWidth, maxHeight;
    float wantX, wantY, wantVX, wantVY;
  };
  // Each axis is judged by itself, and only a position past the edge bounces. 97 + 3 = 100 keeps
  // its speed, while 99 + 5 = 104 is put back to 100 and the speed becomes -5. The distance beyond
  // the edge is dropped, not reflected, however large it is.
  const Case cases[] = {
      {"inside", 10, 10, 3, -2, 100, 50, 13, 8, 3, -2},
      {"lands exactly on the right edge", 97, 10, 3, 0, 100, 50, 100, 10, 3, 0},
      {"lands exactly on the left edge", 3, 10, -3, 0, 100, 50, 0, 10, -3, 0},
      {"lands exactly on the bottom edge", 10, 47, 0, 3, 100, 50, 10, 50, 0, 3},
      {"lands exactly on the top edge", 10, 3, 0, -3, 100, 50, 10, 0, 0, -3},
      {"overshoots right", 99, 10, 5, 0, 100, 50, 100, 10, -5, 0},
      {"overshoots top", 10, 1, 0, -5, 100, 50, 10, 0, 0, 5},
      {"faster than the whole width", 50, 10, 1000, 0, 100, 50, 100, 10, -1000, 0},
      {"faster than the whole width, leftwards", 50, 10, -1000, 0, 100, 50, 0, 10, 1000, 0},
      {"a bound of zero flips every tick", 0, 0, 2, -2, 0, 0, 0, 0, -2, 2},
      {"no speed, no bounce", 100, 50, 0, 0, 100, 50, 100, 50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSprite sprite;
    sprite.x = c.x;
    sprite.y = c.y;
    sprite.vX = c.vX;
    sprite.vY = c.vY;
    sprite.Update(c.maxWidth, c.maxHeight);
    EXPECT_EQ(sprite.x, c.wantX);
    EXPECT_EQ(sprite.y, c.wantY);
    EXPECT_EQ(sprite.vX, c.wantVX);
    EXPECT_EQ(sprite.vY, c.wantVY);
  }
}

TEST_F(SpriteTest, UpdateAddsGravityAfterTheBounceAndSpinsAndFades) {
  TSprite sprite;
  sprite.y = 49;
  sprite.vY = 3;
  sprite.gravity = 0.5f;
  sprite.angle = 350;
  sprite.rotation = 20;
  sprite.alpha = 0.25f;
  sprite.fade = 0.5f;
  sprite.numframe = 4.5f;
  // 49 + 3 = 52 passes 50, so y stops at 50 and the speed becomes -3, then -2.5 with gravity.
  // Gravity added before the bounce would give -3.5.
  sprite.Update(100, 50);
  EXPECT_EQ(sprite.y, 50);
  EXPECT_EQ(sprite.vY, -2.5f) << "reversed first, then gravity";
  EXPECT_EQ(sprite.angle, 370) << "never reduced modulo 360";
  EXPECT_EQ(sprite.alpha, -0.25f) << "not clamped here";
  EXPECT_EQ(sprite.numframe, 4.5f) << "the column never advances";
}

// A fraction of a tick moves, spins and fades that fraction, with the same bounce: an overshoot
// ends on the edge, the rest of the move dropped.
TEST_F(SpriteTest, AFractionOfATickMovesThatFractionAndBouncesTheSameWay) {
  const struct {
    const char* what;
    float x, vX, steps, wantX, wantVX;
  } cases[] = {
      {"inside", 10, 4, 0.25f, 11, 4},
      {"lands exactly on the edge", 98, 4, 0.5f, 100, 4},
      {"overshoots", 99, 4, 0.5f, 100, -4},
      {"overshoots leftwards", 1, -4, 0.75f, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TSprite sprite;
    sprite.x = c.x;
    sprite.vX = c.vX;
    sprite.y = 20;
    sprite.vY = -2;
    sprite.gravity = 0.5f;
    sprite.rotation = 3;
    sprite.alpha = 1;
    sprite.fade = 0.5f;
    // With half a step, 99 + 4 * 0.5 = 101 stops at 100 and the full speed is reversed, not half
    // of it. The move in y uses the speed from before gravity: 20 - 2 * 0.5 = 19, and only then
    // does vY become -1.75.
    sprite.Update(100, 50, c.steps);
    EXPECT_EQ(sprite.x, c.wantX);
    EXPECT_EQ(sprite.vX, c.wantVX);
    EXPECT_EQ(sprite.y, 20 - 2 * c.steps);
    EXPECT_EQ(sprite.vY, -2 + 0.5f * c.steps);
    EXPECT_EQ(sprite.angle, 3 * c.steps);
    EXPECT_EQ(sprite.alpha, 1 - 0.5f * c.steps);
  }
}

TEST_F(SpriteTest, AColumnStoredAsFifteenShowsTheNextRowUntilItsFirstUpdate) {
  TSprite sprite;
  sprite.color = 2;
  sprite.numframe = 15.0f;
  // (2 - 1) * 15 + 15 = 30 is column 0 of the next row. A double just below 15 can round to 15
  // when stored as a float; Update wraps it to 1, giving 15 + 1 = 16.
  EXPECT_EQ(sprite.Frame(), 30);
  sprite.Update(10, 10);
  EXPECT_EQ(sprite.numframe, 1.0f);
  EXPECT_EQ(sprite.Frame(), 16);
}

TEST_F(SpriteTest, CreateCopiesTheArgumentsAndDrawsColourThenColumn) {
  random().Seed(42);
  platform::Random expected(42);
  // The differing numbers 1 to 11 reveal any swapped arguments. The two 99s must not reach the
  // gift, as colour and column are drawn instead; the second call shows that both are drawn for
  // one gift before the next.
  TSprite::Create(nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 99.0f);
  TSprite::Create(nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 99.0f);
  ASSERT_TRUE(spriteList);
  ASSERT_EQ(spriteList->Count(), 2u);
  for (const auto& sprite : *spriteList) {
    EXPECT_EQ(sprite->color, static_cast<int32_t>(expected.RealBetween(1.0, 7.0)));
    EXPECT_EQ(sprite->numframe, static_cast<float>(expected.RealBetween(1.0, 15.0)));
    EXPECT_EQ(sprite->x, 1);
    EXPECT_EQ(sprite->y, 2);
    EXPECT_EQ(sprite->vX, 3);
    EXPECT_EQ(sprite->vY, 4);
    EXPECT_EQ(sprite->gravity, 5);
    EXPECT_EQ(sprite->scaleX, 6);
    EXPECT_EQ(sprite->scaleY, 7);
    EXPECT_EQ(sprite->angle, 8);
    EXPECT_EQ(sprite->rotation, 9);
    EXPECT_EQ(sprite->alpha, 10);
    EXPECT_EQ(sprite->fade, 11);
  }
}

TEST_F(SpriteTest, RandomColoursAndColumnsCoverRowsOneToSixAndColumnsOneToFourteen) {
  random().Seed(3);
  for (int i = 0; i < 3000; ++i) {
    TSprite::Create(nullptr, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1.0f);
  }
  std::set<int32_t> frames;
  for (const auto& sprite : *spriteList) {
    ASSERT_GE(sprite->color, 1);
    ASSERT_LE(sprite->color, 6);
    ASSERT_GE(sprite->numframe, 1.0f);
    ASSERT_LE(sprite->numframe, 15.0f);
    frames.insert(sprite->Frame());
  }
  // 6 rows of 14 columns make 84 cells, so 3000 gifts give about 36 to each, and the fixed seed
  // keeps the outcome the same on each run.
  EXPECT_EQ(frames.size(), 84u) << "rows 0-5, columns 1-14";
}

}  // namespace
}  // namespace glimmerfall
