#include "settings/dialog_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace settings {
namespace {

TEST(DialogValues, SizesSavedAtOddPositionsFrom17To29ReopenOnePositionLower) {
  for (int32_t position = 1; position <= 30; ++position) {
    const bool lower = position >= 17 && position % 2 == 1;
    EXPECT_EQ(SizeSliderPosition(SizeForSliderPosition(position)), lower ? position - 1 : position)
        << position;
  }
}

TEST(DialogValues, SizesBeyondTheSliderGivePositionsItClampsWithoutOverflow) {
  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_GT(SizeSliderPosition(1e30f), 30);
  EXPECT_GT(SizeSliderPosition(infinity), 30);
  EXPECT_LT(SizeSliderPosition(-infinity), 1);
  EXPECT_LT(SizeSliderPosition(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(DialogValues, StepperDifferenceCountsFromTheGiftsReallyHeldWhenTheCountIsAboveThem) {
  const int32_t lowest = std::numeric_limits<int32_t>::min();
  const int32_t highest = std::numeric_limits<int32_t>::max();
  const struct {
    int32_t position, imageNumber, held, difference;
  } cases[] = {
      {81, 80, 80, 1},           {199, 500, 500, -301}, {2, -5, 0, 7},
      {199, 5000, 2000, -1801},  {3, 2, 7, 1},          {2, lowest, 0, highest},
      {1, highest, 2000, -1999},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepperDifference(c.position, c.imageNumber, c.held), c.difference)
        << c.position << " from " << c.imageNumber << " holding " << c.held;
  }
}

}  // namespace
}  // namespace settings
