// The gift sheet is cut into 36x36 frames (frame = row * 15 + column) and drawn with magenta as
// the see-through colour, so its layout, its hard edges and its turning order are checked here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "png_reader.h"

namespace artwork_test {
namespace {

constexpr int kCell = 36;
constexpr int kColumns = 15;
constexpr int kRows = 7;
constexpr double kPi = 3.14159265358979;

bool IsKey(const uint8_t* p) {
  return p[0] == 255 && p[1] == 0 && p[2] == 255;
}
bool NearKey(const uint8_t* p) {
  return p[0] > 200 && p[1] < 60 && p[2] > 200;
}

// Hue in degrees, or -1 for greys too dull to have one.
double Hue(const uint8_t* p) {
  const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  if (high - low < 0.2) {
    return -1.0;
  }
  double hue = 0.0;
  if (high == r) {
    hue = 60.0 * std::fmod((g - b) / (high - low) + 6.0, 6.0);
  } else if (high == g) {
    hue = 60.0 * ((b - r) / (high - low) + 2.0);
  } else {
    hue = 60.0 * ((r - g) / (high - low) + 4.0);
  }
  return hue;
}

bool HueNear(const uint8_t* p, double target) {
  const double hue = Hue(p);
  if (hue < 0.0) {
    return false;
  }
  const double gap = std::fabs(hue - target);
  return std::min(gap, 360.0 - gap) <= 14.0;
}

class GiftSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sheet_ = new DecodedPng(ReadPng(ArtworkPath("Presents36x36.png")));
  }
  static void TearDownTestSuite() {
    delete sheet_;
    sheet_ = nullptr;
  }

  // A pixel of a cell, in cell coordinates.
  static const uint8_t* At(int column, int row, int x, int y) {
    return sheet_->Rgb(column * kCell + x, row * kCell + y);
  }

  static std::vector<bool> Silhouette(int column, int row) {
    std::vector<bool> inside(kCell * kCell);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        inside[y * kCell + x] = !IsKey(At(column, row, x, y));
      }
    }
    return inside;
  }

  static DecodedPng* sheet_;
};

DecodedPng* GiftSheetTest::sheet_ = nullptr;

TEST_F(GiftSheetTest, EveryCellKeepsAMagentaMargin) {
  ASSERT_EQ(sheet_->width, uint32_t{kCell * kColumns});
  ASSERT_EQ(sheet_->height, uint32_t{kCell * kRows});
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      for (int i = 0; i < kCell; ++i) {
        for (const auto& [x, y] :
             {std::pair{i, 0}, std::pair{i, kCell - 1}, std::pair{0, i}, std::pair{kCell - 1, i}}) {
          ASSERT_TRUE(IsKey(At(column, row, x, y)))
              << "frame " << row * kColumns + column << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(GiftSheetTest, NoPixelIsBlendedWithTheKey) {
  for (uint32_t y = 0; y < sheet_->height; ++y) {
    for (uint32_t x = 0; x < sheet_->width; ++x) {
      const uint8_t* p = sheet_->Rgb(x, y);
      ASSERT_TRUE(IsKey(p) || !NearKey(p)) << "pixel " << x << "," << y;
    }
  }
}

TEST_F(GiftSheetTest, EveryCellHoldsAPresentOfSensibleSize) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::vector<bool> inside = Silhouette(column, row);
      const auto covered = std::count(inside.begin(), inside.end(), true);
      // A box of about 20x20 plus its bow, never a filled or empty cell.
      EXPECT_GT(covered, 400) << "frame " << row * kColumns + column;
      EXPECT_LT(covered, 700) << "frame " << row * kColumns + column;
    }
  }
}

TEST_F(GiftSheetTest, EachColumnHasOneSilhouetteInEveryRow) {
  for (int column = 0; column < kColumns; ++column) {
    const std::vector<bool> first = Silhouette(column, 0);
    for (int row = 1; row < kRows; ++row) {
      EXPECT_EQ(Silhouette(column, row), first) << "column " << column << " row " << row;
    }
  }
}

TEST_F(GiftSheetTest, ColumnsDifferFromTheirNeighbours) {
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_NE(Silhouette(column, 0), Silhouette((column + 1) % kColumns, 0)) << "column " << column;
  }
}

// In the upright column the bow sits on top, so the ribbon's colour lies higher than the box's:
// that tells box and ribbon apart as well as checking the pair.
TEST_F(GiftSheetTest, EachRowWrapsItsBoxAndRibbonColours) {
  // Hues of green, red, light blue, orange, purple and yellow.
  struct Scheme {
    double box;
    double ribbon;
  };
  const Scheme schemes[kRows] = {{125, 0},  {0, 205},   {205, 32}, {275, 50},
                                 {50, 125}, {125, 275}, {50, 205}};
  for (int row = 0; row < kRows; ++row) {
    int box = 0, ribbon = 0;
    double boxY = 0, ribbonY = 0;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        if (HueNear(At(0, row, x, y), schemes[row].box)) {
          ++box, boxY += y;
        }
        if (HueNear(At(0, row, x, y), schemes[row].ribbon)) {
          ++ribbon, ribbonY += y;
        }
      }
    }
    ASSERT_GT(box, 150) << "row " << row;
    ASSERT_GT(ribbon, 100) << "row " << row;
    EXPECT_LT(ribbonY / ribbon, boxY / box - 1.0) << "row " << row;
  }
}

// Column c shows the upright present turned c * 24 degrees counter-clockwise, so its bow points
// that way from the middle of the box. Row 0 has a red ribbon on a green box: the bow is where
// red sits beyond the ribbon cross, which is centred on the box.
TEST_F(GiftSheetTest, BowTurnsCounterClockwiseByColumn) {
  for (int column = 0; column < kColumns; ++column) {
    double boxX = 0, boxY = 0, redX = 0, redY = 0;
    int boxCount = 0, redCount = 0;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const uint8_t* p = At(column, 0, x, y);
        if (IsKey(p)) {
          continue;
        }
        boxX += x, boxY += y, ++boxCount;
        if (p[0] > p[1] + 60 && p[0] > p[2] + 60) {
          redX += x, redY += y, ++redCount;
        }
      }
    }
    ASSERT_GT(redCount, 0) << "column " << column;
    const double dx = redX / redCount - boxX / boxCount;
    const double dy = redY / redCount - boxY / boxCount;
    const double turn = column * 24.0 * kPi / 180.0;
    // Straight up on screen, turned counter-clockwise (screen y grows downwards).
    const double expectedX = -std::sin(turn);
    const double expectedY = -std::cos(turn);
    const double length = std::hypot(dx, dy);
    EXPECT_GT(length, 1.0) << "column " << column;
    EXPECT_GT((dx * expectedX + dy * expectedY) / length, std::cos(25.0 * kPi / 180.0))
        << "column " << column << ": bow offset " << dx << "," << dy;
  }
}

}  // namespace
}  // namespace artwork_test
