#pragma once
// Paints a run of planned commands into a clip rectangle, in order, leaving out the parts of each
// command that a later command surely paints over (the clear and the tiles beneath a photograph
// that fills the screen).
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

  void Paint(const std::vector<DrawPlan>& plans, std::size_t begin, std::size_t end,
             const PixelTarget& target, const PixelRect& clip);
  // Paints each command of the run once, in order, clipped to the disjoint rectangles of
  // `region` that it touches: a command is never painted twice, however the region is cut.
  void PaintRegion(const std::vector<DrawPlan>& plans, std::size_t begin, std::size_t end,
                   const PixelTarget& target, const std::vector<PixelRect>& region);

 private:
  Rasterizer rasterizer_;
  bool plain_ = false;
  // Scratch, kept between calls.
  std::vector<PixelRect> uncovered_;
  std::vector<PixelRect> remainder_;
  std::vector<std::pair<std::size_t, PixelRect>> pieces_;
};

}  // namespace platform::graphics
