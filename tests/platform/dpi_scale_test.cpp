#include "platform/dpi_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

std::vector<int32_t> Parts(const PixelBox& box) {
  return {box.x, box.y, box.width, box.height};
}

// Boxes of the settings dialog at the densities where a scaled size and the distance between
// scaled edges part: the size must be the distance.
TEST(ScaleBoxToDpi, TheSizeIsTheDistanceBetweenTheScaledEdges) {
  const struct {
    const char* what;
    PixelBox at96;
    int32_t dpi;
    PixelBox expected;
  } cases[] = {
      {"the stepper at 96 dpi", {267, 80, 18, 20}, 96, {267, 80, 18, 20}},
      {"the stepper at 120 dpi", {267, 80, 18, 20}, 120, {334, 100, 22, 25}},
      {"the count's label at 144 dpi", {153, 82, 87, 30}, 144, {230, 123, 130, 45}},
      {"the preview at 168 dpi", {10, 10, 133, 100}, 168, {18, 18, 232, 175}},
      {"left of and above the origin", {-3, -3, 5, 5}, 120, {-4, -4, 7, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Parts(ScaleBoxToDpi(c.at96.x, c.at96.y, c.at96.width, c.at96.height, c.dpi)),
              Parts(c.expected));
  }
}

// The count's label and its field touch at 96 dpi; at every density neither overlaps the other
// nor leaves a gap.
TEST(ScaleBoxToDpi, BoxesThatTouchStillTouch) {
  for (int32_t dpi = 96; dpi <= 240; dpi += 24) {
    SCOPED_TRACE(dpi);
    const PixelBox label = ScaleBoxToDpi(153, 82, 87, 30, dpi);
    const PixelBox field = ScaleBoxToDpi(240, 80, 26, 20, dpi);
    EXPECT_EQ(label.x + label.width, field.x);
  }
}

}  // namespace
}  // namespace platform
