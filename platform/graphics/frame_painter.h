#pragma once
// Paints a run of planned commands into a clip rectangle, in order, leaving out the parts of each
// command that a later command surely paints over (the clear and the tiles beneath a photograph
// that fills the screen).
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/graphics/draw_plan.h"
#include "platform/graphics/rasterizer.h"

namespace platform::graphics {

class FramePainter {
 public:
  // plain: every pixel of every command by the per-pixel path, nothing left out (for checks).
  void SetPlain(bool plain) { plain_ = plain; }
  long long TakeSampledPixels() { return rasterizer_.TakeSampledPixels(); }

  void Paint(const std::vector<DrawPlan>& plans, std::size_t begin, std::size_t end,
             const PixelTarget& target, const PixelRect& clip);
  // The disjoint rectangles that PaintRegion paints into. They are indexed by bands of rows, so
  // that each command meets only the rectangles near it, when a command first needs cutting: a
  // frame whose every command changed cuts none.
  void SetRegion(const std::vector<PixelRect>& region, int surfaceHeight);
  // Calls piece(k, rect) for each command k of the run and each rectangle of the region it touches,
  // with rect cut to the command's bounds.
  template <class Piece>
  void ForEachPiece(const std::vector<DrawPlan>& plans, std::size_t begin, std::size_t end,
                    Piece piece);
  // Paints each command of the run once, in order, clipped to the rectangles of the region that
  // it touches: a command is never painted twice, however the region is cut. Commands k marked in
  // inRegion change pixels only within the region and are painted uncut.
  void PaintRegion(const std::vector<DrawPlan>& plans, std::size_t begin, std::size_t end,
                   const std::vector<char>& inRegion, const PixelTarget& target);

 private:
  // Calls piece(rect) for each rectangle of the region the command touches, cut to its bounds.
  template <class Piece>
  void ForEachPieceOf(const DrawPlan& plan, Piece piece);
  void IndexRegion();

  Rasterizer rasterizer_;
  bool plain_ = false;
  // Scratch, kept between calls.
  std::vector<PixelRect> uncovered_;
  std::vector<PixelRect> remainder_;
  std::vector<std::pair<std::size_t, PixelRect>> pieces_;
  // The region, and per band of kBandRows rows the indices of its rectangles that reach into it.
  static constexpr int kBandRows = 64;
  std::vector<PixelRect> region_;
  int regionHeight_ = 0;
  bool indexed_ = false;
  std::vector<std::vector<int>> bands_;
  std::vector<unsigned> seen_;
  unsigned stamp_ = 0;
};

template <class Piece>
void FramePainter::ForEachPiece(const std::vector<DrawPlan>& plans, std::size_t begin,
                                std::size_t end, Piece piece) {
  for (std::size_t k = begin; k < end; ++k) {
    ForEachPieceOf(plans[k], [&](const PixelRect& rect) { piece(k, rect); });
  }
}

template <class Piece>
void FramePainter::ForEachPieceOf(const DrawPlan& plan, Piece piece) {
  const PixelRect& bounds = plan.bounds;
  if (!indexed_) {
    IndexRegion();
  }
  if (IsEmpty(bounds) || bands_.empty()) {
    return;
  }
  const int firstBand = std::min(bounds.y / kBandRows, static_cast<int>(bands_.size()) - 1);
  const int lastBand =
      std::min((Bottom(bounds) - 1) / kBandRows, static_cast<int>(bands_.size()) - 1);
  // A rectangle reaching into several bands is met once: stamped with the command's number.
  ++stamp_;
  for (int band = firstBand; band <= lastBand; ++band) {
    for (const int index : bands_[band]) {
      if (seen_[index] == stamp_) {
        continue;
      }
      seen_[index] = stamp_;
      const PixelRect cut = Intersection(region_[index], bounds);
      if (!IsEmpty(cut)) {
        piece(cut);
      }
    }
  }
}

}  // namespace platform::graphics
