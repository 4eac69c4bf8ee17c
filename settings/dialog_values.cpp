#include "settings/dialog_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace settings {

int32_t SizeSliderPosition(float imageScale) {
  const double product = static_cast<double>(imageScale) * kSizePositions;
  if (std::isnan(product)) {
    return 0;
  }
  // Clamped first, so that no size is out of range for the conversion; the slider's range is far
  // inside these bounds.
  return static_cast<int32_t>(std::clamp(product, -1.0, double{kSizePositions} * 2 + 1));
}

float SizeForSliderPosition(int32_t position) {
  return static_cast<float>(position) / static_cast<float>(kSizePositions);
}

int32_t StepperDifference(int32_t position, int32_t imageNumber, int32_t heldGifts) {
  const int64_t from = imageNumber > heldGifts ? heldGifts : imageNumber;
  // Widened: a hand-edited count near the 32-bit limits must not overflow the difference.
  const int64_t difference = int64_t{position} - from;
  return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace settings
