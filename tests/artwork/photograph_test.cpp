// The photograph is judged by eye, but a few broad facts about it can be measured: a warm room,
// and the fine detail of a picture rather than flat shapes.
#include <gtest/gtest.h>

#include <vector>

#include "png_reader.h"

namespace artwork_test {
namespace {

class PhotographTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { photo_ = new DecodedPng(ReadPng(ArtworkPath("elka3.png"))); }
  static void TearDownTestSuite() {
    delete photo_;
    photo_ = nullptr;
  }
  static DecodedPng* photo_;
};

DecodedPng* PhotographTest::photo_ = nullptr;

TEST_F(PhotographTest, RoomIsLitWarmly) {
  double sums[3] = {0, 0, 0};
  for (uint32_t y = 0; y < photo_->height; ++y) {
    for (uint32_t x = 0; x < photo_->width; ++x) {
      for (int c = 0; c < 3; ++c) {
        sums[c] += photo_->Rgb(x, y)[c];
      }
    }
  }
  EXPECT_GT(sums[0], sums[1] * 1.15);
  EXPECT_GT(sums[1], sums[2] * 1.15);
}

// Shading, texture, glow and grain give a painted photograph tens of thousands of distinct
// colours; flat clip-art or a placeholder has a few hundred.
TEST_F(PhotographTest, HasPhotographicDetail) {
  std::vector<bool> seen(1 << 24);
  int distinct = 0;
  for (uint32_t y = 0; y < photo_->height; ++y) {
    for (uint32_t x = 0; x < photo_->width; ++x) {
      const uint8_t* p = photo_->Rgb(x, y);
      const uint32_t key = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
      distinct += !seen[key];
      seen[key] = true;
    }
  }
  EXPECT_GT(distinct, 50000);
}

}  // namespace
}  // namespace artwork_test
