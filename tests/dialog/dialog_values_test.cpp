/*
 * These tests cover the pure conversions between what the dialog's controls show and the values
 * the scene keeps. Size and slider position convert both ways, a stepper position becomes a number
 * of gifts to add or remove, and typed text becomes a count or nothing.
 */
#include "settings/dialog_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace settings {
namespace {

// Position 17 is stored as 17/15, which a float holds slightly too small, so times 15 it truncates
// to 16.
TEST(DialogValues, SizesSavedAtOddPositionsFrom17To29ReopenOnePositionLower) {
  for (int32_t position = 1; position <= 30; ++position) {
    const bool lower = position >= 17 && position % 2 == 1;
    EXPECT_EQ(SizeSliderPosition(SizeForSliderPosition(position)), lower ? position - 1 : position)
        << position;
  }
}

// Converting a float that does not fit, or a NaN, to an integer is undefined in C++, so such sizes
// need handling before the conversion.
TEST(DialogValues, SizesBeyondTheSliderGivePositionsItClampsWithoutOverflow) {
  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_GT(SizeSliderPosition(1e30f), 30);
  EXPECT_GT(SizeSliderPosition(infinity), 30);
  EXPECT_LT(SizeSliderPosition(-infinity), 1);
  EXPECT_LT(SizeSliderPosition(std::numeric_limits<float>::quiet_NaN()), 1);
}

// The base is the smaller of imageNumber and held: 199 with 5000 asked for and 2000 held gives
// -1801. From the lowest integer, 2 minus it would overflow, so the result stops at the highest.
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

// Clamping applies only to text that is wholly a number, however many digits it has; the rest
// gives no count instead of a bound.
TEST(DialogValues, ATypedCountIsAWholeNumberClampedToTheRange) {
  const struct {
    const char* text;
    std::optional<int32_t> count;
  } cases[] = {
      {"150", 150},
      {" 7 ", 7},
      {"+12", 12},
      {"0", 1},
      {"-3", 1},
      {"500", 200},
      {"200", 200},
      {"1", 1},
      {"007", 7},
      {"99999999999999999999999", 200},
      {"-99999999999999999999999", 1},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"abc", std::nullopt},
      {"15x", std::nullopt},
      {"1 5", std::nullopt},
      {"-", std::nullopt},
      {"1.5", std::nullopt},
      {"$10", std::nullopt},
      {"%101", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedCount(c.text, 1, 200), c.count) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace settings
