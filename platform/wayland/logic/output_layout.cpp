/*
 * Converts logical output geometry, refresh rates and pointer positions to whole numbers. Products
 * are formed in 64 bits before the division, and each function depends only on its arguments.
 */
#include "platform/wayland/logic/output_layout.h"

namespace platform::wayland {

namespace {
// Floor division, for positions left of or above the origin.
int32_t FloorDivide(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  // C++ division truncates toward zero: -1 / 256 gives 0, and since 0 > -1 the result becomes -1.
  return static_cast<int32_t>(quotient * divisor > value ? quotient - 1 : quotient);
}
}  // namespace

int32_t PixelExtent(int32_t logical, int32_t scale120) {
  const int64_t scaled = static_cast<int64_t>(logical) * scale120;
  const int64_t half = kScaleUnit / 2;
  // Three logical pixels at scale 140 make 420, and (420 + 60) / 120 gives 4; negatives are
  // mirrored.
  return static_cast<int32_t>(scaled >= 0 ? (scaled + half) / kScaleUnit
                                          : -((-scaled + half) / kScaleUnit));
}

WindowEdges MonitorRect(const LogicalRect& output, int32_t scale120) {
  return {output.x, output.y, output.x + PixelExtent(output.width, scale120),
          output.y + PixelExtent(output.height, scale120)};
}

std::size_t PrimaryOutput(const std::vector<LogicalRect>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const LogicalRect& output = outputs[i];
    // Right and bottom edges are exclusive: an output at x -1920 with width 1920 does not hold the
    // origin.
    if (output.x <= 0 && output.y <= 0 && output.x + output.width > 0 &&
        output.y + output.height > 0) {
      return i;
    }
  }
  return 0;
}

int32_t RefreshHz(int32_t milliHz) {
  return milliHz > 0 ? (milliHz + 500) / 1000 : 0;
}

LayoutPoint PointerPosition(const LogicalRect& output, int32_t surfaceX256, int32_t surfaceY256) {
  return {output.x + FloorDivide(surfaceX256, 256), output.y + FloorDivide(surfaceY256, 256)};
}

}  // namespace platform::wayland
