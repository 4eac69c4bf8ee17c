#include "platform/graphics/footprint.h"

#include <algorithm>

namespace platform::graphics {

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
  const TurnedColumns columns = TurnedColumnsOf(plan, spanU, spanV);
  const int bottom = Bottom(bounds);
  for (int top = bounds.y; top < bottom;) {
    const int end = std::min((top / kFootprintBandRows + 1) * kFootprintBandRows, bottom);
    int from = bounds.x, to = Right(bounds);
    columns.Narrow(top, end - 1, &from, &to);
    if (from < to) {
      out.push_back(PixelRect{from, top, to - from, end - top});
    }
    top = end;
  }
}

}  // namespace platform::graphics
