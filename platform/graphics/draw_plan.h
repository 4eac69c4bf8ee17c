#pragma once
// What a recorded command means on a given surface: the pixels it may touch, the pixels it surely
// hides, and the mapping from pixel centres into the sampled frame. Worked out once per frame.
#include <cstdint>
#include <limits>

#include "platform/graphics/draw_command.h"
#include "platform/graphics/pixel_rect.h"

namespace platform::graphics {

// The frame coordinates [low, high) along one axis outside which every bilinear quad is fully
// transparent: grid texels [begin, end) hold all texels with alpha, and a quad at grid position g
// reads texels floor(g + 0.502) - 1 and the one after (g - 0.5 rounded to 1/256), so it reaches
// them only for g in [begin - 0.502, end + 0.498); a quarter texel is added on either side. A
// nearest sample reads the texel holding g, so the span holds every nearest sample with alpha too.
struct FrameSpan {
  double low, high;
};

// Where a turned draw's pixel centres may map into spanU x spanV, row by row, and for the
// picture's own content also into the octagon its texels with alpha lie in. Along a row each such
// coordinate is linear in the column, so the columns where it meets its two limits move linearly
// from row to row, in parallel: c(y) = at + perRow y. A coordinate that hardly changes along a row
// limits rows only: its columns are left unlimited, which holds every pixel.
struct ColumnLimits {
  double leftAt = std::numeric_limits<double>::lowest();
  double rightAt = std::numeric_limits<double>::max();
  double perRow = 0.0;
};
struct TurnedColumns {
  // u and v, then the grid positions' sum and difference (the octagon's slanted sides).
  static constexpr int kLimits = 4;
  ColumnLimits limits[kLimits];

  // Narrows the columns [*from, *to) to those the limits allow anywhere in rows [first, last],
  // keeping a margin of a pixel on either side so that rounding (some 1e-12 pixel) never leaves a
  // pixel out; a run that does not reach the rows becomes empty (*from == *to).
  void Narrow(int first, int last, int* from, int* to) const;
  // The same for each row y of [firstRow, firstRow + count) alone, from [from, to): its run in
  // froms[y - firstRow], tos[y - firstRow]. One loop without branches, cheap per row.
  void NarrowRows(int firstRow, int count, int from, int to, int* froms, int* tos) const;
};

struct DrawPlan {
  const DrawCommand* command = nullptr;
  // Every pixel the command may change, within the surface (conservative).
  PixelRect bounds;
  // Pixels it certainly overwrites with values that do not depend on what lay beneath (exact).
  PixelRect cover;

  // kDraw and kTile: the grid sampled and whether every texel of it is opaque.
  const TexelGrid* grid = nullptr;
  bool opaque = false;
  // kTile: tile corners at (originX + k w, originY + m h). kDraw: the handle lands at origin.
  double originX = 0.0;
  double originY = 0.0;
  // kDraw: a pixel centre (px, py) maps to frame coordinates
  //   u = handleX + (m00 (px - originX) + m01 (py - originY))
  //   v = handleY + (m10 (px - originX) + m11 (py - originY))
  // and is drawn when 0 <= u < frame width and 0 <= v < frame height. The grid is sampled at
  // (u * levelScaleX, v * levelScaleY).
  double handleX = 0.0;
  double handleY = 0.0;
  double m00 = 1.0;
  double m01 = 0.0;
  double m10 = 0.0;
  double m11 = 1.0;
  // 1 / m00 and 1 / m10, for solving rows of turned draws.
  double inverseM00 = 0.0;
  double inverseM10 = 0.0;
  int frameWidth = 0;
  int frameHeight = 0;
  double levelScaleX = 1.0;
  double levelScaleY = 1.0;
  bool bilinear = false;
  // m01 and m10 are zero: u depends on the column only, v on the row only.
  bool axisAligned = false;
  // kDraw with texels that have alpha: their sampled spans along u and v and, for turned draws,
  // where each row's pixels may sample them (within those spans and the content's octagon). Worked
  // out once here for the footprints and every piece painted.
  bool hasContent = false;
  FrameSpan contentU{0.0, 0.0}, contentV{0.0, 0.0};
  TurnedColumns columns;
};

DrawPlan PlanCommand(const DrawCommand& command, int surfaceWidth, int surfaceHeight);

// The mip level sampled at these scales: with s = max(|scaleX|, |scaleY|) < 1,
// round(log2(1 / s)) clamped to [0, maxLevel]; level 0 otherwise.
int MipLevelFor(float scaleX, float scaleY, int maxLevel);

// The level of a frame that a draw at these scales samples: drawn at its own size or smaller, the
// mip level below the frame's own; drawn larger, the least dense painting that still has a texel
// for every pixel on both axes, else the densest there is.
int LevelFor(const ImageFrame& frame, float scaleX, float scaleY);

// Pixel (i, j) is sampled at its centre (i + 0.5, j + 0.5); offsets are taken from there.
inline double CentreOffset(int index, double origin) {
  return (index + 0.5) - origin;
}

// Frame coordinates of a column or row for axis-aligned draws (the m01, m10 terms are zero).
inline double AxisAlignedU(const DrawPlan& plan, int column) {
  return plan.handleX + plan.m00 * CentreOffset(column, plan.originX);
}
inline double AxisAlignedV(const DrawPlan& plan, int row) {
  return plan.handleY + plan.m11 * CentreOffset(row, plan.originY);
}

// The run of consecutive indices in [from, end), starting at the first one whose frame coordinate
// lies in [0, size), over which it stays there; [end, end) when there is none. Frame coordinates
// of axis-aligned draws are monotonic along each axis, so the run holds every index inside, and
// both of its ends are found by halving: a photograph that fills the screen is planned every
// frame, and a walk over its columns and rows cost more than the rest of the frame's planning.
template <class Coordinate>
void FindInsideRun(int from, int end, int size, Coordinate coordinate, int* runStart, int* runEnd) {
  *runStart = *runEnd = end;
  if (from >= end) {
    return;
  }
  // Which side of [0, size) an index lies on, in the order the indices meet them: -1 before the
  // run, 0 inside, 1 after it; never decreasing along the indices.
  const bool rising = coordinate(from) <= coordinate(end - 1);
  const auto side = [&](int index) {
    const double c = coordinate(index);
    const int below = c < 0.0 ? 1 : 0, above = c >= size ? 1 : 0;
    return rising ? above - below : below - above;
  };
  // The first index of [low, end) whose side is at least `least` (end when none is).
  const auto firstAtLeast = [&](int low, int least) {
    int high = end;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (side(middle) >= least) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  };
  const int start = firstAtLeast(from, 0);
  const int stop = firstAtLeast(start, 1);
  if (start < stop) {
    *runStart = start;
    *runEnd = stop;
  }
}

FrameSpan SampledSpan(int begin, int end, double levelScale, int frameSize);

// The limits of u to spanU and of v to spanV; the octagon's sides are left unlimited.
TurnedColumns TurnedColumnsOf(const DrawPlan& plan, const FrameSpan& spanU, const FrameSpan& spanV);

// True when an opaque texel drawn with this command's blend mode and alpha replaces the pixel.
bool OpaqueTexelsReplace(const DrawCommand& command);

}  // namespace platform::graphics
