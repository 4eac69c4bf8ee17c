// Rectangle arithmetic behind clipping and damage: differences, merging and disjoint covers.
#include "platform/graphics/pixel_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>

namespace platform::graphics {
namespace {

bool Holds(const PixelRect& r, int x, int y) {
  return x >= r.x && x < Right(r) && y >= r.y && y < Bottom(r);
}

TEST(PixelRect, DifferenceCoversExactlyThePixelsOutsideTheHole) {
  const PixelRect from{2, 3, 10, 8};
  const PixelRect holes[] = {{4, 5, 3, 2},   {0, 0, 5, 5},   {8, 9, 10, 10},
                             {0, 0, 20, 20}, {20, 20, 2, 2}, {2, 3, 10, 1}};
  for (const PixelRect& hole : holes) {
    std::vector<PixelRect> pieces;
    AppendDifference(from, hole, pieces);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        int count = 0;
        for (const PixelRect& piece : pieces) {
          count += Holds(piece, x, y) ? 1 : 0;
        }
        EXPECT_EQ(count, Holds(from, x, y) && !Holds(hole, x, y) ? 1 : 0)
            << "hole " << hole.x << "," << hole.y << " " << hole.w << "x" << hole.h << " at " << x
            << "," << y;
      }
    }
  }
}

TEST(PixelRect, MergingKeepsEveryRectangleWithinTheCount) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> position(0, 1900), size(1, 60);
  for (const std::size_t maxCount :
       {std::size_t{1}, std::size_t{16}, std::size_t{128}, std::size_t{1000}}) {
    std::vector<PixelRect> rects;
    for (int i = 0; i < 400; ++i) {
      rects.push_back({position(random), position(random) / 2, size(random), size(random)});
    }
    rects.push_back({5, 5, 0, 9});  // empty: dropped
    std::vector<PixelRect> merged = rects;
    MergeRects(merged, maxCount);
    EXPECT_LE(merged.size(), maxCount);
    EXPECT_GT(merged.size(), maxCount >= 128 ? 50u : 0u) << "far-apart rectangles stay apart";
    for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
      bool contained = false;
      for (const PixelRect& m : merged) {
        contained = contained || Contains(m, rects[i]);
      }
      EXPECT_TRUE(contained) << "rectangle " << i << " with at most " << maxCount;
    }
  }
}

// Two rectangles are joined exactly when the joined one wastes at most 256 pixels beyond theirs.
TEST(PixelRect, MergingJoinsPairsUpToTheSlack) {
  struct Case {
    PixelRect a, b;
    bool joined;
  };
  const Case cases[] = {
      {{0, 0, 10, 16}, {26, 0, 10, 16}, true},   // gap 16 x height 16: 256 wasted
      {{0, 0, 10, 16}, {27, 0, 10, 16}, false},  // gap 17: 272
      {{0, 0, 16, 10}, {0, 26, 16, 10}, true},   {{0, 0, 16, 10}, {0, 27, 16, 10}, false},
      {{0, 0, 10, 8}, {20, 0, 10, 32}, false},    // the taller one sets the waste
      {{0, 0, 10, 10}, {11, 11, 10, 10}, true},   // diagonal: 241 wasted
      {{0, 0, 10, 10}, {12, 12, 10, 10}, false},  // 284
      {{0, 0, 40, 40}, {2, 2, 40, 40}, true},     // overlapping: 8 wasted
      {{0, 0, 40, 40}, {30, 30, 40, 40}, false},  // overlapping: 1800
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> rects = {c.a, c.b};
    MergeRects(rects, 128);
    EXPECT_EQ(rects.size(), c.joined ? 1u : 2u)
        << c.b.x << "," << c.b.y << " " << c.b.w << "x" << c.b.h;
    EXPECT_EQ(JoinListedNeighbours({c.a, c.b}, 1).size(), c.joined ? 1u : 2u)
        << "in one pass: " << c.b.x << "," << c.b.y << " " << c.b.w << "x" << c.b.h;
  }
}

// A turned picture's footprint in bands of 8 rows, moved by a few pixels, beside one far away:
// the one pass joins each picture's runs into a few rectangles that hold every pixel of them,
// never reaches across to the other picture, and looks no further back than it is told.
TEST(PixelRect, JoiningListedNeighboursCoversTheRectanglesWithFewer) {
  std::vector<PixelRect> rows;
  for (const auto& [centreX, centreY] : {std::pair{40, 40}, {46, 44}, {200, 48}}) {
    for (int y = centreY - 24; y <= centreY + 24; ++y) {
      const int half = 24 - std::abs(y - centreY);
      rows.push_back({centreX - half, y, 2 * half + 1, 1});
    }
  }
  std::vector<PixelRect> bands;
  BandedCover(rows, 8, 96, bands);
  bands.push_back({7, 7, 0, 3});  // empty: dropped

  const std::vector<PixelRect> joined = JoinListedNeighbours(bands, 16);
  EXPECT_LT(joined.size(), bands.size() / 2) << bands.size() << " rectangles";
  for (const PixelRect& band : bands) {
    EXPECT_TRUE(IsEmpty(band) || std::any_of(joined.begin(), joined.end(),
                                             [&](const PixelRect& j) { return Contains(j, band); }))
        << band.x << "," << band.y << " " << band.w << "x" << band.h;
  }
  for (const PixelRect& j : joined) {
    EXPECT_TRUE(Right(j) <= 80 || j.x >= 170) << j.x << "," << j.y << " " << j.w << "x" << j.h;
    EXPECT_FALSE(IsEmpty(j));
  }
  // Looking back at none, nothing is joined.
  EXPECT_EQ(JoinListedNeighbours(bands, 0).size(), bands.size() - 1);
}

// Every pixel of the union in exactly one rectangle of the cover, and none outside it; a run that
// goes on unchanged below is one rectangle, whatever happens elsewhere in its rows. With bands of
// several rows the union is that of the rectangles grown to whole bands, the last one ending at
// the height.
TEST(PixelRect, BandedCoverHoldsEachPixelOfTheUnionOnce) {
  struct Case {
    const char* name;
    std::vector<PixelRect> rects;
    std::size_t maxPieces;
  };
  std::mt19937 random(5);
  std::uniform_int_distribution<int> position(0, 50), size(0, 14);
  std::vector<PixelRect> scattered;
  for (int i = 0; i < 40; ++i) {
    scattered.push_back({position(random), position(random), size(random), size(random)});
  }
  const std::vector<Case> cases = {
      {"none", {}, 0},
      {"one", {{3, 4, 10, 6}}, 1},
      {"same twice", {{3, 4, 10, 6}, {3, 4, 10, 6}}, 1},
      {"a moved gift: old and new bounds", {{10, 10, 20, 20}, {12, 11, 20, 20}}, 3},
      {"side by side, touching", {{0, 0, 5, 10}, {5, 0, 5, 10}}, 1},
      // The tall one stays one rectangle although the short one starts and ends beside it.
      {"tall beside short", {{0, 0, 4, 40}, {20, 10, 4, 5}}, 2},
      {"stacked, touching", {{0, 0, 8, 3}, {0, 3, 8, 3}}, 1},
      {"apart, with a gap between", {{0, 0, 8, 3}, {0, 9, 8, 3}}, 2},
      {"scattered", scattered, 1000},
  };
  constexpr int kHeight = 66;
  for (const int bandRows : {1, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", bands of " << bandRows);
      std::vector<PixelRect> cover = {{99, 99, 1, 1}};  // replaced, not added to
      BandedCover(c.rects, bandRows, kHeight, cover);
      if (bandRows == 1) {
        EXPECT_LE(cover.size(), c.maxPieces);
      }
      for (int y = 0; y < 70; ++y) {
        const int bandTop = y / bandRows * bandRows;
        for (int x = 0; x < 70; ++x) {
          bool inUnion = false;
          for (const PixelRect& r : c.rects) {
            inUnion = inUnion || (!IsEmpty(r) && y < kHeight && x >= r.x && x < Right(r) &&
                                  bandTop < Bottom(r) && bandTop + bandRows > r.y);
          }
          int count = 0;
          for (const PixelRect& piece : cover) {
            count += Holds(piece, x, y) ? 1 : 0;
          }
          ASSERT_EQ(count, inUnion ? 1 : 0) << "at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform::graphics
