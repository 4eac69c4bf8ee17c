#include "platform/graphics/footprint.h"

#include <algorithm>
#include <cmath>

namespace platform::graphics {
namespace {

// Where along a row a frame coordinate meets one of its limits: the column c(y) = at + perRow y
// whose centre maps onto the limit in row y. Both coordinates are linear in the column and the row.
struct LimitLine {
  double at;
  double perRow;
  double Column(int row) const { return at + perRow * row; }
};

// A frame coordinate's two limits as lines across the rows; none when the coordinate hardly
// changes along a row (it then limits rows only, which the bounds hold already).
struct ColumnLimits {
  bool limits = false;
  LimitLine low, high;
};

ColumnLimits LimitsOf(double handle, double slope, double inverseSlope, double rowSlope,
                      const DrawPlan& plan, const FrameSpan& span) {
  ColumnLimits limits;
  if (!(std::fabs(slope) >= 1e-6)) {
    return limits;
  }
  limits.limits = true;
  // slope (c + 0.5 - originX) + rowSlope (y + 0.5 - originY) = limit - handle, solved for c.
  const auto line = [&](double limit) {
    return LimitLine{
        (limit - handle - rowSlope * (0.5 - plan.originY)) * inverseSlope + plan.originX - 0.5,
        -rowSlope * inverseSlope};
  };
  limits.low = line(span.low);
  limits.high = line(span.high);
  return limits;
}

// Narrows the columns [*from, *to) to those a coordinate's limits allow anywhere in rows
// [first, last]: the allowed run's ends move linearly, so its runs in the first and last rows hold
// those of every row between. A pixel's margin on either side covers rounding.
void NarrowToLimits(const ColumnLimits& limits, int first, int last, int* from, int* to) {
  if (!limits.limits) {
    return;
  }
  const double ends[4] = {limits.low.Column(first), limits.low.Column(last),
                          limits.high.Column(first), limits.high.Column(last)};
  const double lowest = *from - 2.0, highest = *to + 2.0;
  const double left = std::clamp(*std::min_element(ends, ends + 4), lowest, highest);
  const double right = std::clamp(*std::max_element(ends, ends + 4), lowest, highest);
  *from = std::max(*from, static_cast<int>(std::floor(left)) - 1);
  *to = std::min(*to, static_cast<int>(std::ceil(right)) + 1);
}

}  // namespace

void AppendFootprint(const DrawPlan& plan, std::vector<PixelRect>& out) {
  const PixelRect& bounds = plan.bounds;
  if (IsEmpty(bounds)) {
    return;
  }
  FrameSpan spanU{}, spanV{};
  if (plan.command->kind != CommandKind::kDraw || plan.axisAligned ||
      !ContentSpans(plan, &spanU, &spanV)) {
    out.push_back(bounds);
    return;
  }
  // u = handleX + m00 (column offset) + m01 (row offset), v likewise with m10 and m11.
  const ColumnLimits limitsU =
      LimitsOf(plan.handleX, plan.m00, plan.inverseM00, plan.m01, plan, spanU);
  const ColumnLimits limitsV =
      LimitsOf(plan.handleY, plan.m10, plan.inverseM10, plan.m11, plan, spanV);
  const int bottom = Bottom(bounds);
  for (int top = bounds.y; top < bottom;) {
    const int end = std::min((top / kFootprintBandRows + 1) * kFootprintBandRows, bottom);
    int from = bounds.x, to = Right(bounds);
    NarrowToLimits(limitsU, top, end - 1, &from, &to);
    NarrowToLimits(limitsV, top, end - 1, &from, &to);
    if (from < to) {
      out.push_back(PixelRect{from, top, to - from, end - top});
    }
    top = end;
  }
}

}  // namespace platform::graphics
