#include "platform/graphics/draw_plan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/graphics/texel_math.h"

namespace platform::graphics {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rotation {
  double cosine;
  double sine;
};

// Quarter turns are exact, so that a 90 degree turn maps texels exactly onto pixels.
Rotation RotationOf(double degrees) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0.0) {
    turn += 360.0;
  }
  if (turn == 0.0 || turn == 360.0) {
    return {1.0, 0.0};
  }
  if (turn == 90.0) {
    return {0.0, 1.0};
  }
  if (turn == 180.0) {
    return {-1.0, 0.0};
  }
  if (turn == 270.0) {
    return {0.0, -1.0};
  }
  const double radians = turn * kPi / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

// The pixels whose centres may fall in [low, high] along an axis of `size` pixels. Whole pixels
// from floor(low) to ceil(high) hold every such centre, and the sampled
// span already reaches a quarter texel past every texel with alpha: rounding in the rasteriser,
// many orders of magnitude smaller, cannot carry a drawn pixel outside.
bool PixelSpan(double low, double high, int size, int* first, int* end) {
  const double from = std::max(std::floor(low), 0.0);
  const double to = std::min(std::ceil(high), static_cast<double>(size));
  if (!(from < to)) {
    return false;
  }
  *first = static_cast<int>(from);
  *end = static_cast<int>(to);
  return true;
}

// A frame coordinate's limits [span.low, span.high] as columns across the rows: with the
// coordinate handle + slope (c + 0.5 - originX) + rowSlope (y + 0.5 - originY), solved for c.
// inverseSlope is 1 / slope, worked out once per draw: a product is as good as a quotient for a
// guess with a margin.
ColumnLimits LimitsOf(double handle, double slope, double inverseSlope, double rowSlope,
                      const DrawPlan& plan, const FrameSpan& span) {
  ColumnLimits limits;
  if (!(std::fabs(slope) >= 1e-6)) {
    return limits;
  }
  const auto at = [&](double limit) {
    return (limit - handle - rowSlope * (0.5 - plan.originY)) * inverseSlope + plan.originX - 0.5;
  };
  const double low = at(span.low), high = at(span.high);
  limits.leftAt = std::min(low, high);
  limits.rightAt = std::max(low, high);
  limits.perRow = -rowSlope * inverseSlope;
  return limits;
}

// floor(x) and ceil(x) by truncation, cheaper than the library's on the x86-64 baseline.
inline int Floor(double x) {
  const int truncated = static_cast<int>(x);
  return truncated - (x < truncated ? 1 : 0);
}
inline int Ceil(double x) {
  const int truncated = static_cast<int>(x);
  return truncated + (x > truncated ? 1 : 0);
}

// The columns of [from, to) between every limit's left line in its row leftRows[k] and its right
// line in row rightRows[k], a pixel wider on either side. Kept within [from - 2, to + 2] before
// rounding, so that the conversions cannot overflow; no branches.
inline void NarrowToLimits(const TurnedColumns& columns, const double* leftRows,
                           const double* rightRows, int* from, int* to) {
  const double lowest = *from - 2.0, highest = *to + 2.0;
  double left = lowest, right = highest;
  for (int k = 0; k < TurnedColumns::kLimits; ++k) {
    const ColumnLimits& limits = columns.limits[k];
    left = std::max(left, limits.leftAt + limits.perRow * leftRows[k]);
    right = std::min(right, limits.rightAt + limits.perRow * rightRows[k]);
  }
  const int begin = Floor(std::min(left, highest)) - 1;
  const int end = Ceil(std::max(right, lowest)) + 1;
  const int first = std::min(std::max(*from, begin), *to);
  *to = std::max(std::min(*to, end), first);
  *from = first;
}

bool DrawsNothing(const DrawCommand& command) {
  return command.blend == BlendMode::kMask ? MaskThreshold(command.alpha) > 255
                                           : command.alpha == 0;
}

bool ValidImageFrame(const DrawCommand& command) {
  return command.image != nullptr && command.frame >= 0 &&
         command.frame < command.image->FrameCount();
}

// kDraw: the sampled spans of the texels with alpha along u and v; false when there are none.
bool ContentSpans(const DrawPlan& plan, FrameSpan* spanU, FrameSpan* spanV) {
  const PixelRect& content = plan.grid->Content();
  if (IsEmpty(content)) {
    return false;
  }
  *spanU = SampledSpan(content.x, Right(content), plan.levelScaleX, plan.frameWidth);
  *spanV = SampledSpan(content.y, Bottom(content), plan.levelScaleY, plan.frameHeight);
  return true;
}

// The octagon's slanted sides: grid positions (gu, gv) = (u levelScaleX, v levelScaleY) whose
// quads may read texel (x, y) lie in [x - 0.75, x + 1.75) x [y - 0.75, y + 1.75) (the sampled
// span's reach), so gu + gv and gu - gv stay within these margins of the texels' own sums and
// differences.
void LimitToOctagon(const DrawPlan& plan, TurnedColumns& columns) {
  const ContentDiagonals& diagonals = plan.grid->Diagonals();
  const double sx = plan.levelScaleX, sy = plan.levelScaleY;
  const auto side = [&](double sign, double low, double high) {
    const double slope = sx * plan.m00 + sign * sy * plan.m10;
    return LimitsOf(sx * plan.handleX + sign * sy * plan.handleY, slope, 1.0 / slope,
                    sx * plan.m01 + sign * sy * plan.m11, plan, FrameSpan{low, high});
  };
  columns.limits[2] = side(1.0, diagonals.lowSum - 1.5, diagonals.highSum + 3.5);
  columns.limits[3] = side(-1.0, diagonals.lowDifference - 2.5, diagonals.highDifference + 2.5);
}

void PlanDraw(DrawPlan& plan, int surfaceWidth, int surfaceHeight) {
  const DrawCommand& command = *plan.command;
  const double x = command.x;
  const double y = command.y;
  const double scaleX = command.scaleX;
  const double scaleY = command.scaleY;
  const double degrees = command.rotationDegrees;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(scaleX) || !std::isfinite(scaleY) ||
      !std::isfinite(degrees) || scaleX == 0.0 || scaleY == 0.0) {
    return;
  }
  const Image& image = *command.image;
  const ImageFrame& frame = image.Frame(command.frame);
  const int level = LevelFor(frame, command.scaleX, command.scaleY);
  const Rotation rotation = RotationOf(degrees);

  plan.grid = &frame.levels[level];
  plan.opaque = frame.opaque;
  plan.originX = x;
  plan.originY = y;
  plan.handleX = image.HandleX();
  plan.handleY = image.HandleY();
  plan.m00 = rotation.cosine / scaleX;
  plan.m01 = rotation.sine / scaleX;
  plan.m10 = -rotation.sine / scaleY;
  plan.m11 = rotation.cosine / scaleY;
  plan.inverseM00 = 1.0 / plan.m00;
  plan.inverseM10 = 1.0 / plan.m10;
  plan.frameWidth = image.FrameWidth();
  plan.frameHeight = image.FrameHeight();
  plan.levelScaleX = static_cast<double>(plan.grid->Width()) / plan.frameWidth;
  plan.levelScaleY = static_cast<double>(plan.grid->Height()) / plan.frameHeight;
  plan.bilinear = image.Filtered() && !(rotation.sine == 0.0 && rotation.cosine == 1.0 &&
                                        scaleX == 1.0 && scaleY == 1.0);
  plan.axisAligned = plan.m01 == 0.0 && plan.m10 == 0.0;

  // Texels without alpha change no pixel under either blend mode, so only the part of the frame
  // that samples reach the texels with alpha from is carried onto the surface: its corners,
  // measured from the handle.
  if (!ContentSpans(plan, &plan.contentU, &plan.contentV)) {
    return;
  }
  plan.hasContent = true;
  const FrameSpan& spanU = plan.contentU;
  const FrameSpan& spanV = plan.contentV;
  if (!plan.axisAligned) {
    plan.columns = TurnedColumnsOf(plan, spanU, spanV);
    LimitToOctagon(plan, plan.columns);
  }
  double left = x, right = x, top = y, bottom = y;
  bool firstCorner = true;
  for (const double u : {spanU.low - plan.handleX, spanU.high - plan.handleX}) {
    for (const double v : {spanV.low - plan.handleY, spanV.high - plan.handleY}) {
      const double cornerX = x + scaleX * u * rotation.cosine - scaleY * v * rotation.sine;
      const double cornerY = y + scaleX * u * rotation.sine + scaleY * v * rotation.cosine;
      left = firstCorner ? cornerX : std::min(left, cornerX);
      right = firstCorner ? cornerX : std::max(right, cornerX);
      top = firstCorner ? cornerY : std::min(top, cornerY);
      bottom = firstCorner ? cornerY : std::max(bottom, cornerY);
      firstCorner = false;
    }
  }
  int firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
  if (!PixelSpan(left, right, surfaceWidth, &firstColumn, &endColumn) ||
      !PixelSpan(top, bottom, surfaceHeight, &firstRow, &endRow)) {
    return;
  }
  plan.bounds = PixelRect{firstColumn, firstRow, endColumn - firstColumn, endRow - firstRow};

  if (plan.axisAligned && plan.opaque && OpaqueTexelsReplace(command)) {
    int coverLeft = 0, coverRight = 0, coverTop = 0, coverBottom = 0;
    FindInsideRun(
        firstColumn, endColumn, plan.frameWidth,
        [&](int column) { return AxisAlignedU(plan, column); }, &coverLeft, &coverRight);
    FindInsideRun(
        firstRow, endRow, plan.frameHeight, [&](int row) { return AxisAlignedV(plan, row); },
        &coverTop, &coverBottom);
    plan.cover = PixelRect{coverLeft, coverTop, coverRight - coverLeft, coverBottom - coverTop};
  }
}

void PlanTile(DrawPlan& plan, int surfaceWidth, int surfaceHeight) {
  const DrawCommand& command = *plan.command;
  const Image& image = *command.image;
  plan.originX = static_cast<double>(command.x) - image.HandleX();
  plan.originY = static_cast<double>(command.y) - image.HandleY();
  if (!std::isfinite(plan.originX) || !std::isfinite(plan.originY)) {
    return;
  }
  const ImageFrame& frame = image.Frame(command.frame);
  plan.grid = &frame.levels[frame.reference];
  plan.opaque = frame.opaque;
  plan.frameWidth = image.FrameWidth();
  plan.frameHeight = image.FrameHeight();
  plan.bounds = PixelRect{0, 0, surfaceWidth, surfaceHeight};
  if (plan.opaque && OpaqueTexelsReplace(command)) {
    plan.cover = plan.bounds;
  }
}

}  // namespace

FrameSpan SampledSpan(int begin, int end, double levelScale, int frameSize) {
  return FrameSpan{std::max((begin - 0.75) / levelScale, 0.0),
                   std::min((end + 0.75) / levelScale, static_cast<double>(frameSize))};
}

void TurnedColumns::Narrow(int first, int last, int* from, int* to) const {
  // Over rows [first, last] each left line is leftmost in one end row and each right line
  // rightmost in the other: those hold the runs of every row between.
  double leftRows[kLimits], rightRows[kLimits];
  for (int k = 0; k < kLimits; ++k) {
    const bool leftward = limits[k].perRow < 0.0;
    leftRows[k] = leftward ? last : first;
    rightRows[k] = leftward ? first : last;
  }
  NarrowToLimits(*this, leftRows, rightRows, from, to);
}

void TurnedColumns::NarrowRows(int firstRow, int count, int from, int to, int* froms,
                               int* tos) const {
  for (int k = 0; k < count; ++k) {
    double rows[kLimits];
    std::fill_n(rows, kLimits, static_cast<double>(firstRow + k));
    int rowFrom = from, rowTo = to;
    NarrowToLimits(*this, rows, rows, &rowFrom, &rowTo);
    froms[k] = rowFrom;
    tos[k] = rowTo;
  }
}

TurnedColumns TurnedColumnsOf(const DrawPlan& plan, const FrameSpan& spanU,
                              const FrameSpan& spanV) {
  // u = handleX + m00 (column offset) + m01 (row offset), v likewise with m10 and m11.
  TurnedColumns columns;
  columns.limits[0] = LimitsOf(plan.handleX, plan.m00, plan.inverseM00, plan.m01, plan, spanU);
  columns.limits[1] = LimitsOf(plan.handleY, plan.m10, plan.inverseM10, plan.m11, plan, spanV);
  return columns;
}

int MipLevelFor(float scaleX, float scaleY, int maxLevel) {
  const double largest =
      std::max(std::fabs(static_cast<double>(scaleX)), std::fabs(static_cast<double>(scaleY)));
  if (!(largest < 1.0) || !(largest > 0.0) || maxLevel <= 0) {
    return 0;
  }
  const double level = std::round(std::log2(1.0 / largest));
  return static_cast<int>(std::clamp(level, 0.0, static_cast<double>(maxLevel)));
}

int LevelFor(const ImageFrame& frame, float scaleX, float scaleY) {
  const int reference = frame.reference;
  const double largerX = std::fabs(static_cast<double>(scaleX));
  const double largerY = std::fabs(static_cast<double>(scaleY));
  if (reference == 0 || !(std::max(largerX, largerY) > 1.0)) {
    const int below = static_cast<int>(frame.levels.size()) - 1 - reference;
    return reference + MipLevelFor(scaleX, scaleY, below);
  }
  const TexelGrid& own = frame.levels[reference];
  // A painting made for exactly this scale counts although the scale, a float, rounds above it.
  constexpr double kRounding = 1.0 - 1e-6;
  for (int level = reference - 1; level > 0; --level) {
    const TexelGrid& grid = frame.levels[level];
    if (grid.Width() >= largerX * own.Width() * kRounding &&
        grid.Height() >= largerY * own.Height() * kRounding) {
      return level;
    }
  }
  return 0;
}

bool OpaqueTexelsReplace(const DrawCommand& command) {
  return command.blend == BlendMode::kMask ? MaskThreshold(command.alpha) <= 255
                                           : command.alpha == 255;
}

DrawPlan PlanCommand(const DrawCommand& command, int surfaceWidth, int surfaceHeight) {
  DrawPlan plan;
  plan.command = &command;
  if (surfaceWidth <= 0 || surfaceHeight <= 0) {
    return plan;
  }
  if (command.kind == CommandKind::kClear) {
    plan.bounds = plan.cover = PixelRect{0, 0, surfaceWidth, surfaceHeight};
    return plan;
  }
  if (!ValidImageFrame(command) || DrawsNothing(command)) {
    return plan;
  }
  if (command.kind == CommandKind::kTile) {
    PlanTile(plan, surfaceWidth, surfaceHeight);
  } else {
    PlanDraw(plan, surfaceWidth, surfaceHeight);
  }
  return plan;
}

}  // namespace platform::graphics
