// The room painted at other sizes: the same bytes every time for every shape and density, the
// same room as the reference at a higher density, and sizes the room cannot be painted for
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tools/artgen/photograph.h"

namespace artwork_test {
namespace {

TEST(RoomPainter, PaintsTheSameBytesTwiceAtEveryShapeAndDensity) {
  struct Size {
    int width, height;
  };
  // 4:3 at half and twice the reference density, 5:4, 16:10, 16:9, 21:9 and 32:9.
  for (const Size size : {Size{400, 300}, Size{1600, 1200}, Size{640, 512}, Size{768, 480},
                          Size{1067, 600}, Size{711, 300}, Size{1066, 300}}) {
    const artgen::RgbImage first = artgen::PaintPhotograph(size.width, size.height);
    const artgen::RgbImage second = artgen::PaintPhotograph(size.width, size.height);
    ASSERT_EQ(first.width, size.width);
    ASSERT_EQ(first.height, size.height);
    EXPECT_TRUE(first.bytes == second.bytes) << size.width << "x" << size.height;
  }
}

// Each pixel of the lower density against the mean of the block of four times denser pixels
// over it: the mean difference per channel, in levels.
double DistanceShrunk(const artgen::RgbImage& dense, const artgen::RgbImage& sparse) {
  const int k = dense.width / sparse.width;
  double sum = 0.0;
  for (int y = 0; y < sparse.height; ++y) {
    for (int x = 0; x < sparse.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        int total = 0;
        for (int by = 0; by < k; ++by) {
          for (int bx = 0; bx < k; ++bx) {
            total += dense.Pixel(x * k + bx, y * k + by)[c];
          }
        }
        sum += std::fabs(static_cast<double>(total) / (k * k) - sparse.Pixel(x, y)[c]);
      }
    }
  }
  return sum / (3.0 * sparse.width * sparse.height);
}

TEST(RoomPainter, FourTimesDenserShrunkIsTheSameRoom) {
  // Measured: 1600x1200 shrunk to 400x300 is 1.8 levels from the 400x300 painting (grain, the
  // finer textures and the sharper edges make the difference); the same room shifted by four room
  // units is 9.4 away.
  const artgen::RgbImage sparse = artgen::PaintPhotograph(400, 300);
  const artgen::RgbImage dense = artgen::PaintPhotograph(1600, 1200);
  const double distance = DistanceShrunk(dense, sparse);
  EXPECT_LT(distance, 3.0);
  // The measure tells rooms apart: the wider painting's left part is the same room, shifted.
  const artgen::RgbImage shifted = artgen::PaintPhotograph(404, 300);
  artgen::RgbImage middle(400, 300);
  for (int y = 0; y < 300; ++y) {
    std::copy(shifted.Pixel(0, y), shifted.Pixel(0, y) + 400 * 3, middle.Pixel(0, y));
  }
  EXPECT_GT(DistanceShrunk(dense, middle), 2.0 * distance);
}

TEST(RoomPainter, RefusesSizesTheRoomCannotBePaintedFor) {
  EXPECT_THROW(artgen::PaintPhotograph(0, 600), std::invalid_argument);
  EXPECT_THROW(artgen::PaintPhotograph(800, -1), std::invalid_argument);
  EXPECT_THROW(artgen::PaintPhotograph(3201, 900), std::invalid_argument);  // wider than 32:9
  EXPECT_THROW(artgen::PaintPhotograph(100, artgen::kMaxPhotographSide + 1), std::invalid_argument);
}

}  // namespace
}  // namespace artwork_test
