/*
 * Checks the seeded generator by its repeatability and by the ranges of its draws. Next gives the
 * raw sequence, while RealBetween and IntBetween map it onto bounds given in either order. Fixed
 * seeds make each run draw the same values, so the sampling tests cannot fail by chance.
 */
#include "platform/support/random.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(1234);
  Random b(1234);
  Random c(1235);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const double va = a.Next();
    EXPECT_EQ(va, b.Next());
    // The |= does not short-circuit, so c draws in every round and stays in step with a and b.
    differs |= va != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RealsLieFromTheSmallerBoundUpToTheLargerExcluded) {
  Random random(7);
  for (const auto& [a, b] : {std::pair{-4.0, 4.0}, {4.0, -4.0}, {1.0, 7.0}, {2.5, 2.5}}) {
    for (int i = 0; i < 2000; ++i) {
      const double v = random.RealBetween(a, b);
      ASSERT_GE(v, std::min(a, b));
      // Equal bounds leave no value below the upper one, so only the lower check applies to {2.5,
      // 2.5}.
      if (a != b) {
        ASSERT_LT(v, std::max(a, b));
      }
    }
  }
}

TEST(Random, IntegersIncludeBothBoundsInEitherOrder) {
  Random random(99);
  for (const auto& [a, b] : {std::pair{0, 3}, {3, 0}, {-2, 2}, {5, 5}}) {
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      seen.insert(random.IntBetween(a, b));
    }
    EXPECT_EQ(*seen.begin(), std::min(a, b));
    EXPECT_EQ(*seen.rbegin(), std::max(a, b));
    // With both ends already matched, the size proves there are no gaps: -2 to 2 must give 2 + 2 +
    // 1 = 5 values.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(std::max(a, b) - std::min(a, b) + 1));
  }
}

TEST(Random, ExtremeIntegerBoundsStayInRange) {
  Random random(5);
  // Adding 1 to this upper bound in 32 bits would overflow, so the width of the range needs a
  // wider type.
  EXPECT_EQ(random.IntBetween(INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(random.IntBetween(INT32_MIN, INT32_MIN), INT32_MIN);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_GE(random.IntBetween(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);
    ASSERT_LE(random.IntBetween(INT32_MIN, INT32_MIN + 1), INT32_MIN + 1);
  }
}

}  // namespace
}  // namespace platform
