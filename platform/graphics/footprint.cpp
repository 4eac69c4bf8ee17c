/*
 * Turns planned commands into lists of rectangles that hold the pixels they may change, and merges
 * two such lists. Turned draws are cut at shared band edges, which lets the merge pair rectangles
 * by band number in one pass.
 */
#include "platform/graphics/footprint.h"

#include <algorithm>

namespace platform::graphics {

void AppendFootprint(const DrawPlan& plan, std::vector<PixelRect>& out) {
  const PixelRect& bounds = plan.bounds;
  if (IsEmpty(bounds)) {
    return;
  }
  // Only draws have content; of them, a turned one's rows are narrowed.
  if (plan.axisAligned || !plan.hasContent) {
    out.push_back(bounds);
    return;
  }
  const TurnedColumns& columns = plan.columns;
  const int bottom = Bottom(bounds);
  // Room for a rectangle per band first, the empty ones dropped after: no check per band.
  std::size_t count = out.size();
  // Rows 5 to 19 give 19 / 8 - 5 / 8 + 1 = 3 bands: 5 to 7, 8 to 15 and 16 to 19.
  out.resize(count + (bottom - 1) / kFootprintBandRows - bounds.y / kFootprintBandRows + 1);
  for (int top = bounds.y; top < bottom;) {
    const int end = std::min((top / kFootprintBandRows + 1) * kFootprintBandRows, bottom);
    int from = bounds.x, to = Right(bounds);
    columns.Narrow(top, end - 1, &from, &to);
    out[count] = PixelRect{from, top, to - from, end - top};
    // An empty band leaves count alone, so the next band overwrites its slot.
    count += from < to ? 1 : 0;
    top = end;
  }
  out.resize(count);
}

// Neither input may lie inside out, whose growth can move its storage during the merge.
void AppendJoinedFootprints(const PixelRect* first, const PixelRect* firstEnd,
                            const PixelRect* second, const PixelRect* secondEnd,
                            std::vector<PixelRect>& out) {
  const auto band = [](const PixelRect& r) { return r.y / kFootprintBandRows; };
  const auto withinOneBand = [&](const PixelRect& r) {
    return (Bottom(r) - 1) / kFootprintBandRows == band(r);
  };
  while (first != firstEnd && second != secondEnd) {
    const PixelRect& a = *first;
    const PixelRect& b = *second;
    // Columns [10, 20) and [20, 30) touch and become [10, 30).
    if (band(a) == band(b) && withinOneBand(a) && withinOneBand(b) && a.x <= Right(b) &&
        b.x <= Right(a)) {
      out.push_back(BoundingUnion(a, b));
      ++first;
      ++second;
    } else if (a.y <= b.y) {
      out.push_back(a);
      ++first;
    } else {
      out.push_back(b);
      ++second;
    }
  }
  out.insert(out.end(), first, firstEnd);
  out.insert(out.end(), second, secondEnd);
}

}  // namespace platform::graphics
