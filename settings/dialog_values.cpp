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

int32_t CountInDialogRange(int32_t count) {
  return std::clamp(count, kLowestCount, kHighestCount);
}

float SizeInDialogRange(float size) {
  // fmax gives its other operand for NaN.
  return std::fmin(std::fmax(size, SizeForSliderPosition(kLowestSizePosition)),
                   SizeForSliderPosition(kHighestSizePosition));
}

int32_t StepperDifference(int32_t position, int32_t imageNumber, int32_t heldGifts) {
  const int64_t from = imageNumber > heldGifts ? heldGifts : imageNumber;
  // Widened: a hand-edited count near the 32-bit limits must not overflow the difference.
  const int64_t difference = int64_t{position} - from;
  return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::optional<int32_t> TypedCount(std::string_view text, int32_t lowest, int32_t highest) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  // Saturates instead of wrapping, so that a long run of digits still reads as "very large".
  int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    magnitude = std::min<int64_t>(magnitude * 10 + (c - '0'), int64_t{1} << 40);
  }
  return static_cast<int32_t>(
      std::clamp<int64_t>(negative ? -magnitude : magnitude, lowest, highest));
}

}  // namespace settings
