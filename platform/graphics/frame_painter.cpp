#include "platform/graphics/frame_painter.h"

namespace platform::graphics {
namespace {

// Beyond this many fragments the uncovered region stops being cut further: painting a little more
// than needed is always correct.
constexpr std::size_t kMaxFragments = 32;

}  // namespace

void FramePainter::Paint(const std::vector<DrawPlan>& plans, std::size_t begin, std::size_t end,
                         const PixelTarget& target, const PixelRect& clip) {
  // From the last command back: each command paints only what no later command covers. The
  // uncovered fragments stay disjoint, so no pixel is painted twice by one command.
  uncovered_.assign(1, clip);
  pieces_.clear();
  for (std::size_t k = end; k-- > begin && !uncovered_.empty();) {
    const DrawPlan& plan = plans[k];
    for (const PixelRect& fragment : uncovered_) {
      const PixelRect piece = Intersection(fragment, plan.bounds);
      if (!IsEmpty(piece)) {
        pieces_.emplace_back(k, piece);
      }
    }
    if (plain_ || IsEmpty(plan.cover) || uncovered_.size() > kMaxFragments) {
      continue;
    }
    remainder_.clear();
    for (const PixelRect& fragment : uncovered_) {
      AppendDifference(fragment, plan.cover, remainder_);
    }
    uncovered_.swap(remainder_);
  }
  for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
    rasterizer_.Paint(plans[piece->first], target, piece->second, plain_);
  }
}

void FramePainter::SetRegion(const std::vector<PixelRect>& region, int surfaceHeight) {
  region_ = region;
  regionHeight_ = surfaceHeight;
  indexed_ = false;
}

void FramePainter::IndexRegion() {
  indexed_ = true;
  seen_.assign(region_.size(), 0u);
  stamp_ = 0;
  const int bandCount = std::max((regionHeight_ + kBandRows - 1) / kBandRows, 1);
  bands_.resize(bandCount);
  for (std::vector<int>& band : bands_) {
    band.clear();
  }
  for (std::size_t index = 0; index < region_.size(); ++index) {
    const PixelRect& rect = region_[index];
    if (IsEmpty(rect)) {
      continue;
    }
    const int first = std::clamp(rect.y / kBandRows, 0, bandCount - 1);
    const int last = std::clamp((Bottom(rect) - 1) / kBandRows, 0, bandCount - 1);
    for (int band = first; band <= last; ++band) {
      bands_[band].push_back(static_cast<int>(index));
    }
  }
}

void FramePainter::PaintRegion(const std::vector<DrawPlan>& plans, std::size_t begin,
                               std::size_t end, const std::vector<char>& inRegion,
                               const PixelTarget& target) {
  for (std::size_t k = begin; k < end; ++k) {
    const DrawPlan& plan = plans[k];
    if (inRegion[k]) {
      rasterizer_.Paint(plan, target, plan.bounds, plain_);
    } else {
      ForEachPieceOf(
          plan, [&](const PixelRect& piece) { rasterizer_.Paint(plan, target, piece, plain_); });
    }
  }
}

}  // namespace platform::graphics
